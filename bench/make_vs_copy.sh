#!/usr/bin/env bash
# Times a whole make of a large corpus against a plain copy of the same files, in one run on one
# file system, so the ratio says what the conversion costs beyond moving the bytes.
#
# Usage: bench/make_vs_copy.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to time (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 5), PROSE_COUNT (1000), PROSE_SIZE (102400), HTML_COUNT (200),
# HTML_SIZE (204800), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
maker=$(realpath "${1:-$top/build/cli/scrivlet-make}")
writer=$(realpath "${2:-$top/build/bench/scrivlet_bench_corpus}")
repetitions=${REPETITIONS:-5}
for tool in "$maker" "$writer"; do
    [ -x "$tool" ] || { echo "make_vs_copy.sh: $tool is missing; build it first" >&2; exit 1; }
done

scratch=$(mktemp -d -t scrivlet-make-vs-copy.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# The maker's temporary files then live beside the corpus and the outputs, on the same file system.
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR" "$scratch/corpus"

"$writer" prose "${PROSE_COUNT:-1000}" "${PROSE_SIZE:-102400}" "$scratch/corpus"
"$writer" html "${HTML_COUNT:-200}" "${HTML_SIZE:-204800}" "$scratch/corpus"
sources=("$scratch/corpus"/*)
echo "corpus: ${#sources[@]} files, $(du -sh --apparent-size "$scratch/corpus" | cut -f1) in $scratch"

# Both commands read the corpus from the page cache, never from the disk.
cat "${sources[@]}" >/dev/null

# Runs "$@" and prints its wall-clock and CPU (user + system) seconds. Wall time is what a user
# waits; the difference is time spent waiting, mostly for the disk.
timed() {
    python3 - "$@" <<'PY'
import os, subprocess, sys, time
start = time.perf_counter()
child = subprocess.Popen(sys.argv[1:])
_, status, usage = os.wait4(child.pid, 0)  # this child's own usage, not that of every child so far
wall = time.perf_counter() - start
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(f"{sys.argv[1]} failed")
print(f"{wall:.3f} {usage.ru_utime + usage.ru_stime:.3f}")
PY
}

copyTimes=()
makeTimes=()
for ((i = 1; i <= repetitions; i++)); do
    # Each run writes into a fresh folder, with the last run's writes already on the disk.
    rm -rf "$scratch/copy" "$scratch/book"
    sync
    copyResult=$(timed cp -r "$scratch/corpus" "$scratch/copy")
    sync
    makeResult=$(timed "$maker" -o "$scratch/book" -y -q "${sources[@]}")
    read -r copyWall copyCpu <<<"$copyResult"
    read -r makeWall makeCpu <<<"$makeResult"
    copyTimes+=("$copyWall")
    makeTimes+=("$makeWall")
    echo "run $i: copy $copyWall s (CPU $copyCpu s), make $makeWall s (CPU $makeCpu s)"
done

pages=$(find "$scratch/book" -name '*.HTM' | wc -l)
echo "book: $pages pages, $(du -sh --apparent-size "$scratch/book" | cut -f1)"
[ "$pages" -eq "${#sources[@]}" ] || { echo "make_vs_copy.sh: expected ${#sources[@]} pages" >&2; exit 1; }

python3 - "${copyTimes[*]}" "${makeTimes[*]}" <<'PY'
import statistics, sys
copy = [float(t) for t in sys.argv[1].split()]
make = [float(t) for t in sys.argv[2].split()]
for name, times in (("copy", copy), ("make", make)):
    print(f"{name}: min {min(times):.3f} s, median {statistics.median(times):.3f} s")
print(f"make/copy: {min(make) / min(copy):.2f} (min), {statistics.median(make) / statistics.median(copy):.2f} (median)")
PY
