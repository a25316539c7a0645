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
count=${#files[@]}
megabytes=$(python3 - "${files[@]}" <<'PY'
import sys, zipfile
print(round(sum(zipfile.ZipFile(f).getinfo('content.xml').file_size for f in sys.argv[1:]) / 1e6, 1))
PY
)

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }
# The best of five runs: a shared machine's neighbours only ever add time.
best() { for _ in 1 2 3 4 5; do "$@"; done | sort -g | sed -n 1p; }
floor_of() { "$build/bench/bench_floor" "${files[@]}" | grep "^$1" | sed -E 's/.*inflate\+parse ([0-9.]+) s/\1/'; }

floor=$(best floor_of 'floor:')
deflate_floor=$(best floor_of 'libdeflate floor:')
one=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 1 "${files[@]}")
two=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 2 "${files[@]}")
odt=$(seconds bash -c 'for f in "$@"; do odt2txt "$f"; done' _ "${files[@]}")
pan=$(seconds bash -c 'for f in "$@"; do pandoc -t plain "$f"; done' _ "${files[@]}")

printf '%d documents, %s MB of content.xml\n\n' "$count" "$megabytes"
printf '%-32s %9s %10s %8s %12s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row() { printf '%-32s %9.2f %10.1f %8.1f %11.2fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"; }
row "floor (libzip+zlib + parse, 1 core)" "$floor"
row "libdeflate floor (+ parse, 1 core)" "$deflate_floor"
row "quillery-cli text --jobs 1" "$one"
row "quillery-cli text --jobs 2" "$two"
row "odt2txt (one call per file)" "$odt"
row "pandoc -t plain (per file)" "$pan"
printf '\nquillery-cli --jobs 2 is %.1fx faster than odt2txt and %.1fx faster than pandoc.\n' \
  "$(echo "$odt / $two" | bc -l)" "$(echo "$pan / $two" | bc -l)"

largest=$(ls -S "${files[@]}" | sed -n 1p)
size=$(python3 -c "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).getinfo('content.xml').file_size)" "$largest")
peak() { /usr/bin/time -f %M "$build/bin/quillery-cli" text --jobs 1 "$1" 2>&1 >/dev/null | tail -1; }
rss=$(peak "$largest")
# What the program holds before any document (libraries, Qt): the smallest document's peak.
base=$(peak "$(ls -S "${files[@]}" | tail -n 1)")
printf 'largest document: %.1f MB of content.xml, peak memory %.1f MB, %.1f MB over the program'"'"'s own %.1f MB (%.2fx the XML)\n' \
  "$(echo "$size / 1000000" | bc -l)" "$(echo "$rss / 1024" | bc -l)" "$(echo "($rss - $base) / 1024" | bc -l)" \
  "$(echo "$base / 1024" | bc -l)" "$(echo "($rss - $base) * 1024 / $size" | bc -l)"
