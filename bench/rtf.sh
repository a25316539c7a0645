#!/usr/bin/env bash
# Times the RTF reader: quillery-cli text over .rtf documents on one job, against reading the
# files (the floor: every file's bytes read on one core, cached) and against the RTF converters
# Debian packages (unrtf, pandoc, catdoc; installed here if missing); best of five. Then the
# largest document's peak memory over the program's own, against the file's size.
# Usage: bench/rtf.sh [FOLDER]   (default: bench/corpus-rtf, made on first use: the first 200
# documents of bench/corpus saved by the office suite as RTF, 200 written as other producers
# write RTF by bench/rtf_maker.py, and one large document; needs LibreOffice)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus-rtf}
if [ ! -d "$corpus" ]; then
  [ -d "$root/bench/corpus" ] || python3 "$root/bench/make_corpus.py" "$root/bench/corpus" 600
  mkdir -p "$corpus"
  profile=$(mktemp -d)
  mapfile -t sources < <(find "$root/bench/corpus" -name '*.odt' | sort | head -n 200)
  # One large document too, for the memory figure: 40,000 paragraphs, about 4 MB as RTF.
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
  soffice "-env:UserInstallation=file://$profile" --headless --convert-to 'rtf:Rich Text Format' --outdir "$corpus" \
    "${sources[@]}" >/dev/null
  rm -rf "$profile"
  python3 "$root/bench/rtf_maker.py" 200 "$corpus"
  rm -f "$corpus/constructs.txt"
fi
cmake --build "$build" --target quillery-cli >/dev/null
"$root/scripts/install-packages.sh" unrtf pandoc catdoc >/dev/null

mapfile -t files < <(find "$corpus" -name '*.rtf' | sort)
count=${#files[@]}
bytes=$(du -cb "${files[@]}" | tail -n 1 | cut -f1)
megabytes=$(echo "$bytes / 1000000" | bc -l)
# shellcheck source=bench/timing.sh
source "$root/bench/timing.sh"
each() { local tool=$1; shift; for f in "${files[@]}"; do "$tool" "$@" "$f" >/dev/null 2>&1 || true; done; }

floor=$(best seconds cat "${files[@]}")
ours=$(best seconds "$build/bin/quillery-cli" text --jobs 1 "${files[@]}")
unrtf=$(best seconds each unrtf --text)
catdoc=$(best seconds each catdoc -w)
pandoc=$(seconds each pandoc -f rtf -t plain)

row() {
  printf '%-40s %9.2f %10.1f %8.1f %10.1fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" \
    "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"
}
printf '%d documents, %.1f MB\n\n' "$count" "$megabytes"
printf '%-40s %9s %10s %8s %11s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row "floor (reading the files, 1 core)" "$floor"
row "quillery-cli text --jobs 1" "$ours"
row "unrtf --text (per file)" "$unrtf"
row "catdoc -w (per file)" "$catdoc"
row "pandoc -f rtf (per file, one run)" "$pandoc"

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
