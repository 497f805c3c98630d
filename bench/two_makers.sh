#!/usr/bin/env bash
# Times two makers on one corpus, alternating, each into a fresh folder: a change against the maker
# it started from (one built from main in a folder of its own), on an equal footing.
#
# Usage: bench/two_makers.sh MAKER_A MAKER_B [CORPUS_WRITER]
#   MAKER_A, MAKER_B  the makers to time, in that order in each pair
#   CORPUS_WRITER     scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 5), CORPUS (see writeCorpus in timing.sh), AGAIN (when 1, both make
# into a folder that already holds their pages, with --yes), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
[ $# -ge 2 ] || { echo "usage: bench/two_makers.sh MAKER_A MAKER_B [CORPUS_WRITER]" >&2; exit 2; }
makerA=$(realpath "$1")
[ -x "$makerA" ] || { echo "two_makers.sh: $1 is missing; build it first" >&2; exit 1; }
prepareBench two_makers.sh "$2" "${3:-}"
writeCorpus "$scratch/corpus"

makeA=("$makerA" -o "$scratch/a" -y -q "${sources[@]}")
makeB=("$maker" -o "$scratch/b" -y -q "${sources[@]}")
if [ "${AGAIN:-0}" = 1 ]; then
    "${makeA[@]}"
    "${makeB[@]}"
    clearOutputs() { :; }
else
    clearOutputs() { rm -rf "$scratch/a" "$scratch/b"; }
fi
alternate A makeA B makeB clearOutputs
