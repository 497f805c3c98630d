#!/usr/bin/env bash
# Checks the two memory bounds of a make, on the built maker:
#   1. one large source (1 GiB) made into a page peaks within 3 times the source's size;
#   2. a make of many small sources (10,000) peaks no higher than a make of a tenth as many, but
#      for the list of their names: nothing of a source is kept once its page is made.
# Prints each figure and whether it keeps its bound; exits 1 when one does not.
#
# Usage: bench/resource_bounds.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to measure (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: LARGE_SIZE in bytes (default 1073741824), LARGE_KINDS (default "prose html"; windows-1252 and gbk
# are known too; empty: none),
# SMALL_COUNTS (default "1000 10000"; empty: none), SMALL_SIZE in bytes (default 4096), and TMPDIR: the scratch
# folder is made inside it (room for about three times LARGE_SIZE is needed).
set -euo pipefail

source "$(dirname "$0")/timing.sh"
large_size=${LARGE_SIZE:-1073741824}
read -r -a large_kinds <<<"${LARGE_KINDS-prose html}"
read -r -a small_counts <<<"${SMALL_COUNTS-1000 10000}"
small_size=${SMALL_SIZE:-4096}
prepareBench resource_bounds.sh "$@"

# Runs a make of the sources listed one a line in the file LIST into BOOK, and prints
# "PEAK_BYTES SECONDS": the maker's peak resident memory and its wall time. GNU time starts it: a
# process keeps the peak of the one it was forked from, and time's own is small (about 2 MiB),
# where a fork of a Python or a shell would add theirs.
measure() {
    local sources
    mapfile -t sources <"$1"
    /usr/bin/time -f '%M %e' -o "$scratch/usage" "$maker" -o "$2" -y -q -- "${sources[@]}" \
        || { echo "resource_bounds.sh: the make failed" >&2; exit 1; }
    read -r kib seconds <"$scratch/usage"
    echo "$((kib * 1024)) $seconds"
}

mib() { python3 -c "print(f'{$1 / 2**20:.1f} MiB')"; }

failed=0
for kind in "${large_kinds[@]}"; do
    mkdir "$scratch/large"
    "$writer" "$kind" 1 "$large_size" "$scratch/large"
    source=$(echo "$scratch/large"/*)
    size=$(stat -c %s "$source")
    echo "$source" >"$scratch/list"
    read -r peak seconds < <(measure "$scratch/list" "$scratch/large-book")
    ratio=$(python3 -c "print(f'{$peak / $size:.2f}')")
    verdict=$(python3 -c "print('within 3 x' if $peak <= 3 * $size else 'OVER 3 x')")
    echo "one $kind source of $(mib "$size"): peak RSS $(mib "$peak") = $ratio x the source, $verdict, made in $seconds s"
    [[ $verdict == within* ]] || failed=1
    rm -rf "$scratch/large" "$scratch/large-book"
done

# The smaller makes take the first sources of the largest one's list, so all see the same kind of input.
if [ ${#small_counts[@]} -gt 0 ]; then
    largest=0
    for count in "${small_counts[@]}"; do
        [ "$count" -gt "$largest" ] && largest=$count
    done
    mkdir "$scratch/small"
    "$writer" prose "$largest" "$small_size" "$scratch/small"
    find "$scratch/small" -type f | sort >"$scratch/all-small"
    first_peak=
    for count in "${small_counts[@]}"; do
        head -n "$count" "$scratch/all-small" >"$scratch/list"
        read -r peak seconds < <(measure "$scratch/list" "$scratch/small-book")
        echo "$count prose sources of $small_size bytes: peak RSS $(mib "$peak"), made in $seconds s"
        rm -rf "$scratch/small-book"
        first_peak=${first_peak:-$peak}
        last_peak=$peak
    done
fi
# The list of source names is held whole (in the arguments and in the settings), so the peak may
# grow by a few hundred bytes a source; anything a make kept of each source would be kilobytes.
if [ ${#small_counts[@]} -gt 1 ]; then
    per_source=$(( (last_peak - first_peak) / (small_counts[-1] - small_counts[0]) ))
    growth="${small_counts[-1]} sources peak $(mib $((last_peak - first_peak))) above ${small_counts[0]}, $per_source bytes a source"
    if [ "$per_source" -lt 1024 ]; then
        echo "memory does not grow with the sources made: $growth (their names)"
    else
        echo "memory GROWS with the sources made: $growth"
        failed=1
    fi
fi
exit $failed
