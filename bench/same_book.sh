#!/usr/bin/env bash
# Makes one corpus with two makers and compares what they wrote byte for byte: every page, the
# index page and the normalised text file (TempText.txt) of the last source. For a change that must
# leave the books as they were, checked against the maker it started from.
#
# Usage: bench/same_book.sh MAKER_A MAKER_B [CORPUS_WRITER] [-- MAKER OPTIONS...]
#   MAKER_A, MAKER_B  the makers to compare
#   CORPUS_WRITER     scrivlet_bench_corpus (default build/bench/scrivlet_bench_corpus)
# Environment: CORPUS (see writeCorpus in timing.sh), PER_SOURCE (when 1, each source is made alone and
# those whose books differ are named), SOURCES (a folder whose files, in all its
# folders, are made instead of a written corpus), and TMPDIR: the scratch folder is made inside it. Exits 1 when a file differs.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
[ $# -ge 2 ] || { echo "usage: bench/same_book.sh MAKER_A MAKER_B [CORPUS_WRITER] [-- OPTIONS...]" >&2; exit 2; }
makerA=$(realpath "$1")
makerB=$2
writerArgument=
shift 2
if [ $# -gt 0 ] && [ "$1" != -- ]; then
    writerArgument=$1
    shift
fi
[ $# -eq 0 ] || shift # the "--"
prepareBench same_book.sh "$makerB" "$writerArgument"
if [ -n "${SOURCES:-}" ]; then
    mapfile -t sources < <(find "$SOURCES" -type f | sort)
else
    writeCorpus "$scratch/corpus"
fi

# Makes 'sources' with both makers into $scratch/a and $scratch/b; gives 1 when a file differs.
compareBooks() {
    local side command differ=0 file name
    rm -rf "$scratch/a" "$scratch/b"
    for side in a b; do
        command=$([ $side = a ] && echo "$makerA" || echo "$maker")
        rm -rf "$scratch/tmp-$side"
        mkdir -p "$scratch/tmp-$side"
        TMPDIR=$scratch/tmp-$side "$command" -o "$scratch/$side" -y -q "$@" "${sources[@]}" >/dev/null 2>&1 || true
        cp "$scratch"/tmp-$side/scrivlet-*/TempText.txt "$scratch/$side/TempText.txt" 2>/dev/null || true
    done
    while IFS= read -r -d '' file; do
        name=${file#"$scratch/a/"}
        cmp -s "$file" "$scratch/b/$name" || { echo "differs: $name"; differ=1; }
    done < <(find "$scratch/a" -type f -print0 2>/dev/null)
    [ "$(find "$scratch/a" -type f 2>/dev/null | wc -l)" = "$(find "$scratch/b" -type f 2>/dev/null | wc -l)" ] || { echo "the books hold different files"; differ=1; }
    return $differ
}

if [ "${PER_SOURCE:-0}" = 1 ]; then
    # Each source made alone, so that a source read differently names itself and moves no other page.
    all=("${sources[@]}")
    same=0
    differing=0
    for source in "${all[@]}"; do
        sources=("$source")
        if compareBooks "$@" >/dev/null; then
            same=$((same + 1))
        else
            echo "differs: $source"
            differing=$((differing + 1))
        fi
    done
    echo "sources: $same made the same, $differing not"
    [ $differing = 0 ]
else
    compareBooks "$@" && echo "same bytes"
fi
