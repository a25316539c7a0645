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
part=word/document.xml
# shellcheck source=bench/reader-common.sh
source "$root/bench/reader-common.sh"
pan=$(seconds bash -c 'for f in "$@"; do pandoc -t plain "$f"; done' _ "${files[@]}")

reader_rows
row "pandoc -t plain (per file)" "$pan"
memory_line
