# What the benchmarks of the readers of files the office suite saves share (bench/doc.sh,
# bench/rtf.sh), sourced after they set `root` and `build`.

# Makes FOLDER on first use: the first 200 documents of bench/corpus and one large document
# (40,000 paragraphs) saved by the suite with FILTER (soffice --convert-to's argument).
make_suite_corpus() {
  local corpus=$1 filter=$2 profile sources
  [ -d "$root/bench/corpus" ] || python3 "$root/bench/make_corpus.py" "$root/bench/corpus" 600
  mkdir -p "$corpus"
  profile=$(mktemp -d)
  mapfile -t sources < <(find "$root/bench/corpus" -name '*.odt' | sort | head -n 200)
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
  soffice "-env:UserInstallation=file://$profile" --headless --convert-to "$filter" --outdir "$corpus" \
    "${sources[@]}" >/dev/null
  rm -rf "$profile"
}

# After `files`, `count`, `megabytes` and `floor` are set: one row of the table (name, seconds).
row() {
  printf '%-40s %9.2f %10.1f %8.1f %10.1fx\n' "$1" "$2" "$(echo "$count / $2" | bc -l)" \
    "$(echo "$megabytes / $2" | bc -l)" "$(echo "$2 / $floor" | bc -l)"
}

# The largest document's peak memory, over what the program holds before any document (the
# smallest document's peak), against the file's size.
memory_line() {
  local largest size rss base
  peak() { /usr/bin/time -f %M "$build/bin/quillery-cli" text --jobs 1 "$1" 2>&1 >/dev/null | tail -1; }
  largest=$(ls -S "${files[@]}" | sed -n 1p)
  size=$(stat -c %s "$largest")
  rss=$(peak "$largest")
  base=$(peak "$(ls -S "${files[@]}" | tail -n 1)")
  printf '\nlargest document: %.2f MB, peak memory %.1f MB, %.2f MB over the program'"'"'s own %.1f MB (%.2fx the file)\n' \
    "$(echo "$size / 1000000" | bc -l)" "$(echo "$rss / 1024" | bc -l)" "$(echo "($rss - $base) / 1024" | bc -l)" \
    "$(echo "$base / 1024" | bc -l)" "$(echo "($rss - $base) * 1024 / $size" | bc -l)"
}
