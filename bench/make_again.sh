#!/usr/bin/env bash
# Times a make into a fresh folder against the same make again into the folder that already holds
# its pages, answered with --yes, as a book is made again and again while it is written.
#
# Usage: bench/make_again.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to time (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 5), CORPUS (see writeCorpus in timing.sh), and TMPDIR: the scratch
# folder is made inside it.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
prepareBench make_again.sh "$@"
writeCorpus "$scratch/corpus"

fresh=("$maker" -o "$scratch/fresh" -y -q "${sources[@]}")
again=("$maker" -o "$scratch/again" -y -q "${sources[@]}")
"${again[@]}" # the folder holds every page before the first make again
clearFresh() { rm -rf "$scratch/fresh"; }
alternate fresh fresh again again clearFresh
