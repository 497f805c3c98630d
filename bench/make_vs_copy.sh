#!/usr/bin/env bash
# Times a whole make of a large corpus against a plain copy of the same files, in one run on one
# file system, so the ratio says what the conversion costs beyond moving the bytes.
#
# Usage: bench/make_vs_copy.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker to time (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 5), CORPUS or PROSE_COUNT (1000), PROSE_SIZE (102400), HTML_COUNT
# (200), HTML_SIZE (204800) (see writeCorpus in timing.sh), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
prepareBench make_vs_copy.sh "$@"
# Both commands read the corpus from the page cache, never from the disk.
writeCorpus "$scratch/corpus"

# Each run writes into a fresh folder.
clearOutputs() { rm -rf "$scratch/copy" "$scratch/book"; }
copy=(cp -r "$scratch/corpus" "$scratch/copy")
make=("$maker" -o "$scratch/book" -y -q "${sources[@]}")
alternate copy copy make make clearOutputs

pages=$(find "$scratch/book" -name '*.HTM' | wc -l)
echo "book: $pages pages, $(du -sh --apparent-size "$scratch/book" | cut -f1)"
[ "$pages" -eq "${#sources[@]}" ] || { echo "make_vs_copy.sh: expected ${#sources[@]} pages" >&2; exit 1; }
