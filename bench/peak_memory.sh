#!/usr/bin/env bash
# Makes a book of one large source, once a text and once an HTML page, and reports the maker's
# peak resident memory as a multiple of the source's size: the large-source bound of
# resource_bounds.sh, at the size the make benchmarks use, without the many-sources makes.
#
# Usage: bench/peak_memory.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to measure (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: SOURCE_SIZE in bytes (default 104857600, 100 MiB), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail
LARGE_SIZE=${SOURCE_SIZE:-104857600} SMALL_COUNTS="" exec "$(dirname "$0")/resource_bounds.sh" "$@"
