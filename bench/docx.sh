#!/usr/bin/env bash
# Times the Word reader: quillery-cli text over .docx documents against the floor (inflate +
# parse of every word/document.xml on one core, with libzip's zlib and with libdeflate; best of
# five) and pandoc -t plain per file; the largest document's peak memory over the program's own.
# Usage: bench/docx.sh [FOLDER]   (default: bench/corpus-docx, the first 200 documents of
# bench/corpus converted by the office suite on first use; needs LibreOffice and pandoc)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus-docx}
if [ ! -d "$corpus" ]; then
  [ -d "$root/bench/corpus" ] || python3 "$root/bench/make_corpus.py" "$root/bench/corpus" 600
  mkdir -p "$corpus"
  profile=$(mktemp -d)
  mapfile -t sources < <(find "$root/bench/corpus" -name '*.odt' | sort | head -n 200)
  soffice "-env:UserInstallation=file://$profile" --headless --convert-to docx --outdir "$corpus" "${sources[@]}" >/dev/null
  rm -rf "$profile"
fi
cmake --build "$build" --target quillery-cli bench_floor >/dev/null
command -v pandoc >/dev/null || { echo "install pandoc first: apt-get install pandoc"; exit 1; }

mapfile -t files < <(find "$corpus" -name '*.docx' | sort)
count=${#files[@]}
megabytes=$(python3 - "${files[@]}" <<'PY'
import sys, zipfile
print(round(sum(zipfile.ZipFile(f).getinfo('word/document.xml').file_size for f in sys.argv[1:]) / 1e6, 1))
PY
)
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }
best() { for _ in 1 2 3 4 5; do "$@"; done | sort -g | sed -n 1p; }
floor_of() { "$build/bench/bench_floor" "${files[@]}" | grep "^$1" | sed -E 's/.*inflate\+parse ([0-9.]+) s/\1/'; }

floor=$(best floor_of 'floor:')
deflate_floor=$(best floor_of 'libdeflate floor:')
one=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 1 "${files[@]}")
two=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 2 "${files[@]}")
pan=$(seconds bash -c 'for f in "$@"; do pandoc -t plain "$f"; done' _ "${files[@]}")

printf '%d documents, %s MB of word/document.xml\n\n' "$count" "$megabytes"
printf '%-36s %9s %10s %8s %12s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row() { printf '%-36s %9.2f %10.1f %8.1f %11.2fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"; }
row "floor (libzip+zlib + parse, 1 core)" "$floor"
row "libdeflate floor (+ parse, 1 core)" "$deflate_floor"
row "quillery-cli text --jobs 1" "$one"
row "quillery-cli text --jobs 2" "$two"
row "pandoc -t plain (per file)" "$pan"

largest=$(ls -S "${files[@]}" | sed -n 1p)
size=$(python3 -c "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).getinfo('word/document.xml').file_size)" "$largest")
peak() { /usr/bin/time -f %M "$build/bin/quillery-cli" text --jobs 1 "$1" 2>&1 >/dev/null | tail -1; }
rss=$(peak "$largest")
base=$(peak "$(ls -S "${files[@]}" | tail -n 1)")
printf 'largest document: %.1f MB of word/document.xml, peak memory %.1f MB, %.1f MB over the program'"'"'s own %.1f MB (%.2fx the XML)\n' \
  "$(echo "$size / 1000000" | bc -l)" "$(echo "$rss / 1024" | bc -l)" "$(echo "($rss - $base) / 1024" | bc -l)" \
  "$(echo "$base / 1024" | bc -l)" "$(echo "($rss - $base) * 1024 / $size" | bc -l)"
