# The parts the reader benchmarks share (bench/reader.sh, bench/docx.sh), sourced after they set
# `build`, `files` (the documents) and `part` (the XML part the floor reads).

count=${#files[@]}
megabytes=$(python3 - "$part" "${files[@]}" <<'PY'
import sys, zipfile
print(round(sum(zipfile.ZipFile(f).getinfo(sys.argv[1]).file_size for f in sys.argv[2:]) / 1e6, 1))
PY
)

# shellcheck source=bench/timing.sh
source "$(dirname "${BASH_SOURCE[0]}")/timing.sh"
floor_of() { "$build/bench/bench_floor" "${files[@]}" | grep "^$1" | sed -E 's/.*inflate\+parse ([0-9.]+) s/\1/'; }

floor=$(best floor_of 'floor:')
deflate_floor=$(best floor_of 'libdeflate floor:')
one=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 1 "${files[@]}")
two=$(best seconds "$build/bin/quillery-cli" text --form lines --jobs 2 "${files[@]}")

# A table row: name, seconds.
row() { printf '%-36s %9.2f %10.1f %8.1f %11.2fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"; }
reader_rows() {
  printf '%d documents, %s MB of %s\n\n' "$count" "$megabytes" "$part"
  printf '%-36s %9s %10s %8s %12s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
  row "floor (libzip+zlib + parse, 1 core)" "$floor"
  row "libdeflate floor (+ parse, 1 core)" "$deflate_floor"
  row "quillery-cli text --jobs 1" "$one"
  row "quillery-cli text --jobs 2" "$two"
}

# The largest document's peak memory, over what the program holds before any document
# (libraries, Qt: the smallest document's peak).
memory_line() {
  local largest size rss base
  largest=$(ls -S "${files[@]}" | sed -n 1p)
  size=$(python3 -c "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).getinfo(sys.argv[2]).file_size)" "$largest" "$part")
  peak() { /usr/bin/time -f %M "$build/bin/quillery-cli" text --jobs 1 "$1" 2>&1 >/dev/null | tail -1; }
  rss=$(peak "$largest")
  base=$(peak "$(ls -S "${files[@]}" | tail -n 1)")
  printf 'largest document: %.1f MB of %s, peak memory %.1f MB, %.1f MB over the program'"'"'s own %.1f MB (%.2fx the XML)\n' \
    "$(echo "$size / 1000000" | bc -l)" "$part" "$(echo "$rss / 1024" | bc -l)" "$(echo "($rss - $base) / 1024" | bc -l)" \
    "$(echo "$base / 1024" | bc -l)" "$(echo "($rss - $base) * 1024 / $size" | bc -l)"
}
