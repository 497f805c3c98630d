#!/usr/bin/env bash
# Makes a book of one large source, a text, an HTML page and a windows-1252 text (which is decoded
# through the charset detector and iconv) in turn, and reports the maker's
# peak resident memory as a multiple of the source's size: the large-source bound of
# resource_bounds.sh, at the size the make benchmarks use, without the many-sources makes.
#
# Usage: bench/peak_memory.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to measure (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: SOURCE_SIZE in bytes (default 104857600, 100 MiB), LARGE_KINDS (default "prose html windows-1252";
# gbk too is known), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail
LARGE_SIZE=${SOURCE_SIZE:-104857600} LARGE_KINDS=${LARGE_KINDS-prose html windows-1252} SMALL_COUNTS="" exec "$(dirname "$0")/resource_bounds.sh" "$@"
