#!/usr/bin/env bash
# Times the EPUB of the benchmark corpus against `zip -r -6 -q` of the HTML pages a make writes from
# the same corpus, in one run on one file system, and compares the two archives' sizes.
#
# Usage: bench/epub_vs_zip.sh [SCRIVLET_MAKE [CORPUS_WRITER]]
#   SCRIVLET_MAKE   the maker of the HTML pages and of the EPUB (default build/cli/scrivlet-make)
#   CORPUS_WRITER   scrivlet_bench_corpus, which writes the sources (default build/bench/scrivlet_bench_corpus)
# Environment: REPETITIONS (default 3), PROSE_COUNT (1000), PROSE_SIZE (102400), HTML_COUNT (200),
# HTML_SIZE (204800), and TMPDIR: the scratch folder is made inside it.
set -euo pipefail

source "$(dirname "$0")/timing.sh"
command -v zip >/dev/null || { echo "epub_vs_zip.sh: zip is missing (scripts/setup installs it)" >&2; exit 1; }
prepareBench epub_vs_zip.sh "$@"
mkdir "$scratch/corpus"

"$writer" prose "${PROSE_COUNT:-1000}" "${PROSE_SIZE:-102400}" "$scratch/corpus"
"$writer" html "${HTML_COUNT:-200}" "${HTML_SIZE:-204800}" "$scratch/corpus"
sources=("$scratch/corpus"/*)
"$maker" -o "$scratch/book" -y -q "${sources[@]}"
echo "corpus: ${#sources[@]} files, $(du -sh --apparent-size "$scratch/corpus" | cut -f1); pages: $(du -sh --apparent-size "$scratch/book" | cut -f1)"
cat "${sources[@]}" "$scratch/book"/* >/dev/null

clearArchives() { rm -f "$scratch/pages.zip" "$scratch/book.epub"; }
zip=(--in "$scratch" zip -r -6 -q pages.zip book)
epub=("$maker" --epub "$scratch/book.epub" --language en -y -q "${sources[@]}")
REPETITIONS=${REPETITIONS:-3} alternate "zip -6" zip EPUB epub clearArchives
echo "sizes: pages.zip $(stat -c %s "$scratch/pages.zip") bytes, book.epub $(stat -c %s "$scratch/book.epub") bytes"

