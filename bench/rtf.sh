#!/usr/bin/env bash
# Times the RTF reader: quillery-cli text over .rtf documents on one job, against reading the
# files (the floor: every file's bytes read on one core, cached) and against the RTF converters
# Debian packages (unrtf, pandoc, catdoc; installed here if missing); best of five. Then the
# largest document's peak memory over the program's own, against the file's size.
# Usage: bench/rtf.sh [FOLDER]   (default: bench/corpus-rtf, made on first use: the first 200
# documents of bench/corpus saved by the office suite as RTF, 200 written as other producers
# write RTF by bench/rtf_maker.py, and one large document; needs LibreOffice)
# Then the same against catdoc run once over all the files, on bench/corpus-rtf-shaped: 180
# documents shaped like the ones word processors save (bench/rtf_shaped_maker.py: font, style
# and revision tables, a group for every run, text in other scripts as \'hh bytes, pictures in
# hexadecimal), made on first use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus-rtf}
# shellcheck source=bench/suite-corpus.sh
source "$root/bench/suite-corpus.sh"
if [ ! -d "$corpus" ]; then
  make_suite_corpus "$corpus" 'rtf:Rich Text Format'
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

printf '%d documents, %.1f MB\n\n' "$count" "$megabytes"
printf '%-40s %9s %10s %8s %11s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row "floor (reading the files, 1 core)" "$floor"
row "quillery-cli text --jobs 1" "$ours"
row "unrtf --text (per file)" "$unrtf"
row "catdoc -w (per file)" "$catdoc"
row "pandoc -f rtf (per file, one run)" "$pandoc"

memory_line

# Word processors' files, and catdoc in one process over all of them, so that starting a process
# for every file does not count against it.
shaped=$root/bench/corpus-rtf-shaped
[ -d "$shaped" ] || python3 "$root/bench/rtf_shaped_maker.py" 180 "$shaped"
mapfile -t files < <(find "$shaped" -name '*.rtf' | sort)
count=${#files[@]}
bytes=$(du -cb "${files[@]}" | tail -n 1 | cut -f1)
megabytes=$(echo "$bytes / 1000000" | bc -l)
floor=$(best seconds cat "${files[@]}")
ours=$(best seconds "$build/bin/quillery-cli" text --jobs 1 "${files[@]}")
catdoc=$(best seconds catdoc -w "${files[@]}")
printf '\n%d documents shaped like word processors\' ones, %.1f MB\n\n' "$count" "$megabytes"
printf '%-40s %9s %10s %8s %11s\n' "reader" "seconds" "docs/s" "MB/s" "vs floor"
row "floor (reading the files, 1 core)" "$floor"
row "quillery-cli text --jobs 1" "$ours"
row "catdoc -w (one process, every file)" "$catdoc"
printf 'quillery-cli is %.1fx as fast as catdoc\n' "$(echo "$catdoc / $ours" | bc -l)"
