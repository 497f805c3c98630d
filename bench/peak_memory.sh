#!/usr/bin/env bash
# Makes a book of one large source, against a plain copy of the same file on the same file system,
# alternating (bench/timing.sh), and reports the maker's time as a multiple of the copy's and its
# peak resident memory as a multiple of the source's size. A text, an HTML page and a windows-1252
# text (which is decoded through the charset detector and iconv) are made in turn.
#
# Usage: bench/peak_memory.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to measure (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: SOURCE_SIZE in bytes (default 104857600, 100 MiB), LARGE_KINDS (default "prose html windows-1252";
# gbk and html-windows-1252 too are known), REPETITIONS (default 5), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
read -r -a kinds <<<"${LARGE_KINDS-prose html windows-1252}"
prepareBench peak_memory.sh "$@"

clearOutputs() { rm -rf "$scratch/copy" "$scratch/book"; }
for kind in "${kinds[@]}"; do
    rm -rf "$scratch/large"
    mkdir "$scratch/large"
    "$writer" "$kind" 1 "${SOURCE_SIZE:-104857600}" "$scratch/large"
    source=$(echo "$scratch/large"/*)
    cat "$source" >/dev/null # both commands read it from the page cache
    echo "one $kind source of $(stat -c %s "$source") bytes:"
    copy=(cp -r "$scratch/large" "$scratch/copy")
    make=("$maker" -o "$scratch/book" -y -q -- "$source")
    alternate copy copy make make clearOutputs | tee "$scratch/report"
    # The peak of every make, as a multiple of the source's size.
    python3 - "$(stat -c %s "$source")" "$scratch/report" <<'PY'
import re, sys
size = int(sys.argv[1])
with open(sys.argv[2]) as report:
    peaks = [float(m) for m in re.findall(r"make [0-9.]+ s \(CPU [0-9.]+ s, peak ([0-9.]+) MiB\)", report.read())]
print(f"make peak: {max(peaks):.1f} MiB = {max(peaks) * 2**20 / size:.2f} x the source (highest of {len(peaks)})")
PY
done
