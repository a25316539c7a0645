#!/usr/bin/env bash
# Times the Word 97-2003 reader: quillery-cli text over .doc documents on one job, against reading
# the files (the floor: every file's bytes read on one core, cached) and against the .doc
# extractors Debian packages (catdoc, antiword, wvText; installed here if missing); best of five.
# Then the largest document's peak memory over the program's own, against the file's size.
# Usage: bench/doc.sh [FOLDER]   (default: bench/corpus-doc, the first 200 documents of bench/corpus
# saved by the office suite as .doc, and each stored again as a fast save leaves it by
# bench/doc_maker.py, on first use; needs LibreOffice)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus-doc}
# shellcheck source=bench/suite-corpus.sh
source "$root/bench/suite-corpus.sh"
if [ ! -d "$corpus" ]; then
  make_suite_corpus "$corpus" 'doc:MS Word 97'
  for saved in "$corpus"/*.doc; do
    python3 "$root/bench/doc_maker.py" repiece "$saved" "${saved%.doc}-fast-saved.doc" 1
  done
fi
cmake --build "$build" --target quillery-cli >/dev/null
"$root/scripts/install-packages.sh" catdoc antiword wv elinks >/dev/null

mapfile -t files < <(find "$corpus" -name '*.doc' | sort)
count=${#files[@]}
bytes=$(du -cb "${files[@]}" | tail -n 1 | cut -f1)
megabytes=$(echo "$bytes / 1000000" | bc -l)
# shellcheck source=bench/timing.sh
source "$root/bench/timing.sh"
each() { local tool=$1; shift; for f in "${files[@]}"; do "$tool" "$@" "$f"; done; }

floor=$(best seconds cat "${files[@]}")
ours=$(best seconds "$build/bin/quillery-cli" text --jobs 1 "${files[@]}")
catdoc=$(best seconds each catdoc -w)
antiword=$(best seconds each antiword)
wvtext() { for f in "${files[@]}"; do wvText "$f" /dev/stdout; done; }
wv=$(seconds wvtext)

printf '%d documents, %.1f MB\n\n' "$count" "$megabytes"
printf '%-40s %9s %10s %8s %11s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row "floor (reading the files, 1 core)" "$floor"
row "quillery-cli text --jobs 1" "$ours"
row "catdoc -w (per file)" "$catdoc"
row "antiword (per file)" "$antiword"
row "wvText (per file, one run)" "$wv"

memory_line
