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
if [ ! -d "$corpus" ]; then
  [ -d "$root/bench/corpus" ] || python3 "$root/bench/make_corpus.py" "$root/bench/corpus" 600
  mkdir -p "$corpus"
  profile=$(mktemp -d)
  mapfile -t sources < <(find "$root/bench/corpus" -name '*.odt' | sort | head -n 200)
  # One large document too, for the memory figure: 40,000 paragraphs, about 5 MB as .doc.
  python3 - "$profile/large.fodt" <<'PY'
import sys
paragraphs = "".join(f"<text:p>Paragraph {i} of a long report, with words enough to fill a line.</text:p>"
                     for i in range(40000))
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?><office:document '
            'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" '
            'office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>'
            + paragraphs + "</office:text></office:body></office:document>")
PY
  sources+=("$profile/large.fodt")
  soffice "-env:UserInstallation=file://$profile" --headless --convert-to 'doc:MS Word 97' --outdir "$corpus" \
    "${sources[@]}" >/dev/null
  rm -rf "$profile"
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

row() {
  printf '%-40s %9.2f %10.1f %8.1f %10.1fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" \
    "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"
}
printf '%d documents, %.1f MB\n\n' "$count" "$megabytes"
printf '%-40s %9s %10s %8s %11s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row "floor (reading the files, 1 core)" "$floor"
row "quillery-cli text --jobs 1" "$ours"
row "catdoc -w (per file)" "$catdoc"
row "antiword (per file)" "$antiword"
row "wvText (per file, one run)" "$wv"

# The largest document's peak memory, over what the program holds before any document (the
# smallest document's peak).
peak() { /usr/bin/time -f %M "$build/bin/quillery-cli" text --jobs 1 "$1" 2>&1 >/dev/null | tail -1; }
largest=$(ls -S "${files[@]}" | sed -n 1p)
size=$(stat -c %s "$largest")
rss=$(peak "$largest")
base=$(peak "$(ls -S "${files[@]}" | tail -n 1)")
printf '\nlargest document: %.2f MB, peak memory %.1f MB, %.2f MB over the program'"'"'s own %.1f MB (%.2fx the file)\n' \
  "$(echo "$size / 1000000" | bc -l)" "$(echo "$rss / 1024" | bc -l)" "$(echo "($rss - $base) / 1024" | bc -l)" \
  "$(echo "$base / 1024" | bc -l)" "$(echo "($rss - $base) * 1024 / $size" | bc -l)"
