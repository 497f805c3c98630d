#!/usr/bin/env bash
# Makes a book of one large source, once a text and once an HTML page, and reports the maker's
# peak resident memory as a multiple of the source's size.
#
# Usage: bench/peak_memory.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to measure (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: SOURCE_SIZE in bytes (default 104857600, 100 MiB), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
maker=$(realpath "${1:-$top/build/cli/scrivlet-make}")
writer=$(realpath "${2:-$top/build/bench/scrivlet_bench_corpus}")
size=${SOURCE_SIZE:-104857600}
for tool in "$maker" "$writer"; do
    [ -x "$tool" ] || { echo "peak_memory.sh: $tool is missing; build it first" >&2; exit 1; }
done

scratch=$(mktemp -d -t scrivlet-peak-memory.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"

for kind in prose html; do
    mkdir "$scratch/$kind"
    "$writer" "$kind" 1 "$size" "$scratch/$kind"
    source=$(echo "$scratch/$kind"/*)
    python3 - "$maker" "$scratch/$kind-book" "$source" <<'PY'
import os, subprocess, sys, time
maker, book, source = sys.argv[1:]
start = time.perf_counter()
child = subprocess.Popen([maker, "-o", book, "-y", "-q", source])
_, status, usage = os.wait4(child.pid, 0)  # the maker's own usage
seconds = time.perf_counter() - start
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit("the make failed")
peak = usage.ru_maxrss * 1024  # Linux gives KiB
size = os.path.getsize(source)
print(f"{os.path.basename(source)}: {size / 2**20:.1f} MiB source, peak RSS {peak / 2**20:.1f} MiB = "
      f"{peak / size:.2f} x source, made in {seconds:.2f} s")
PY
    rm -rf "$scratch/$kind" "$scratch/$kind-book"
done
