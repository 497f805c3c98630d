#!/usr/bin/env bash
# Times the whole make of the benchmark corpus's EPUB (scrivlet-make --epub, the EPUB alone) against
# `zip -r -6 -q` of the HTML pages a make writes from the same corpus, in one run on one file system,
# and compares the two archives' sizes.
#
# Usage: bench/epub_vs_zip.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker of the HTML pages and of the EPUB (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 3), PROSE_COUNT (1000), PROSE_SIZE (102400), HTML_COUNT (200),
# HTML_SIZE (204800), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
maker=$(realpath "${1:-$top/build/cli/scrivlet-make}")
writer=$(realpath "${2:-$top/build/bench/scrivlet_bench_corpus}")
repetitions=${REPETITIONS:-3}
for tool in "$maker" "$writer"; do
    [ -x "$tool" ] || { echo "epub_vs_zip.sh: $tool is missing; build it first" >&2; exit 1; }
done
command -v zip >/dev/null || { echo "epub_vs_zip.sh: zip is missing (scripts/setup installs it)" >&2; exit 1; }

scratch=$(mktemp -d -t scrivlet-epub-vs-zip.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR" "$scratch/corpus"

"$writer" prose "${PROSE_COUNT:-1000}" "${PROSE_SIZE:-102400}" "$scratch/corpus"
"$writer" html "${HTML_COUNT:-200}" "${HTML_SIZE:-204800}" "$scratch/corpus"
sources=("$scratch/corpus"/*)
"$maker" -o "$scratch/book" -y -q "${sources[@]}"
echo "corpus: ${#sources[@]} files, $(du -sh --apparent-size "$scratch/corpus" | cut -f1); pages: $(du -sh --apparent-size "$scratch/book" | cut -f1)"
cat "${sources[@]}" "$scratch/book"/* >/dev/null

# Runs "$@" and prints its wall-clock seconds, CPU seconds (user + system) and peak memory in MB.
timed() {
    python3 - "$@" <<'PY'
import os, subprocess, sys, time
start = time.perf_counter()
child = subprocess.Popen(sys.argv[1:])
_, status, usage = os.wait4(child.pid, 0)
wall = time.perf_counter() - start
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(f"{sys.argv[1]} failed")
print(f"{wall:.3f} {usage.ru_utime + usage.ru_stime:.3f} {usage.ru_maxrss / 1024:.0f}")
PY
}

zipTimes=()
epubTimes=()
for ((i = 1; i <= repetitions; i++)); do
    rm -f "$scratch/pages.zip" "$scratch/book.epub"
    sync
    zipResult=$(cd "$scratch" && timed zip -r -6 -q pages.zip book)
    sync
    epubResult=$(timed "$maker" --epub "$scratch/book.epub" --language en -y -q "${sources[@]}")
    read -r zipWall zipCpu _ <<<"$zipResult"
    read -r epubWall epubCpu epubMemory <<<"$epubResult"
    zipTimes+=("$zipWall")
    epubTimes+=("$epubWall")
    echo "run $i: zip -6 $zipWall s (CPU $zipCpu s), EPUB $epubWall s (CPU $epubCpu s, peak $epubMemory MB)"
done
echo "sizes: pages.zip $(stat -c %s "$scratch/pages.zip") bytes, book.epub $(stat -c %s "$scratch/book.epub") bytes"

python3 - "${zipTimes[*]}" "${epubTimes[*]}" <<'PY'
import statistics, sys
zipped = [float(t) for t in sys.argv[1].split()]
epub = [float(t) for t in sys.argv[2].split()]
for name, times in (("zip -6", zipped), ("EPUB", epub)):
    print(f"{name}: min {min(times):.3f} s, median {statistics.median(times):.3f} s")
print(f"EPUB/zip: {min(epub) / min(zipped):.2f} (min), {statistics.median(epub) / statistics.median(zipped):.2f} (median)")
PY
