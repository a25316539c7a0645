#!/usr/bin/env bash
# Times quillery-cli text against odt2txt and pandoc over the same documents, and the floors
# (inflate + parse of every content.xml on one core, with libzip's zlib and with libdeflate), in
# one run. The floors and quillery-cli are the best of five runs; the slow peers run once.
# Usage: bench/reader.sh [FOLDER]   (default: bench/corpus, generated on first use, 600 documents)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus}
[ -d "$corpus" ] || python3 "$root/bench/make_corpus.py" "$corpus" 600
cmake --build "$build" --target quillery-cli bench_floor >/dev/null
for tool in odt2txt pandoc; do
  command -v $tool >/dev/null || { echo "install $tool first: apt-get install $tool"; exit 1; }
done

mapfile -t files < <(find "$corpus" -name '*.odt' | sort)
part=content.xml
# shellcheck source=bench/reader-common.sh
source "$root/bench/reader-common.sh"
odt=$(seconds bash -c 'for f in "$@"; do odt2txt "$f"; done' _ "${files[@]}")
pan=$(seconds bash -c 'for f in "$@"; do pandoc -t plain "$f"; done' _ "${files[@]}")

reader_rows
row "odt2txt (one call per file)" "$odt"
row "pandoc -t plain (per file)" "$pan"
printf '\nquillery-cli --jobs 2 is %.1fx faster than odt2txt and %.1fx faster than pandoc.\n' \
  "$(echo "$odt / $two" | bc -l)" "$(echo "$pan / $two" | bc -l)"
memory_line
