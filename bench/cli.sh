#!/usr/bin/env bash
# Times each extraction command of quillery-cli against `quillery-cli text` over the same
# documents in one run (best of four, taken in turn), with one job and with two; simple patterns
# (-E) against the literal text; the same "containing" done the
# usual way (odt2txt per file into grep); the memory of the duplicate store in a run with over a
# million results; and how soon the first result comes out.
# Usage: bench/cli.sh [FOLDER]   (default: bench/corpus, generated on first use, 600 documents)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
corpus=${1:-$root/bench/corpus}
[ -d "$corpus" ] || python3 "$root/bench/make_corpus.py" "$corpus" 600
cmake --build "$build" --target quillery-cli bench_dedupe >/dev/null
command -v odt2txt >/dev/null || { echo "install odt2txt first: apt-get install odt2txt"; exit 1; }
cli=$build/bin/quillery-cli

mapfile -t files < <(find "$corpus" -name '*.odt' | sort)
printf '%d documents in %s\n\n' "${#files[@]}" "$corpus"

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }
min() { echo "if ($1 < $2) $1 else $2" | bc -l; }
# The command and the reader run in turn, four times each, and the best time of each counts, so
# that a slow moment of the machine does not fall on one of them only.
versus_reader() {
  local jobs=$1; shift
  local mine=999999 reader=999999
  for _ in 1 2 3 4; do
    reader=$(min "$(seconds "$cli" text --jobs "$jobs" "${files[@]}")" "$reader")
    mine=$(min "$(seconds "$cli" "$@" --jobs "$jobs" "$corpus")" "$mine")
  done
  echo "$mine $reader"
}

printf '%-50s %7s %7s %8s %7s %7s %8s %8s\n' "command" "1 job" "text" "vs text" "2 jobs" "text" "vs text" "2 vs 1"
commands=(
  "lines"
  "containing invoice"
  "not-containing invoice"
  "numbers 1,2,3,5,8,13,21"
  "between invoice ."
  "sets --text invoice --text budget"
  "sets --paragraphs --text invoice --text budget"
  "containing invoice --source-column --format jsonl"
  "between e e"
)
for command in "${commands[@]}"; do
  read -ra words <<<"$command"
  read -r one reader_one < <(versus_reader 1 "${words[@]}")
  read -r two reader_two < <(versus_reader 2 "${words[@]}")
  printf '%-50s %7.2f %7.2f %7.2fx %7.2f %7.2f %7.2fx %7.2fx\n' "$command" "$one" "$reader_one" \
    "$(echo "$one / $reader_one" | bc -l)" "$two" "$reader_two" "$(echo "$two / $reader_two" | bc -l)" \
    "$(echo "$two / $one" | bc -l)"
done

# A simple pattern against the literal text it stands for, on the same documents: the two run in
# turn, five times each, and the best time of each counts.
printf '\n%-50s %7s %7s %8s %7s %7s %8s\n' "pattern against \"containing invoice\"" "1 job" "literal" "cost" \
  "2 jobs" "literal" "cost"
versus_literal() {
  local jobs=$1 pattern=$2
  local mine=999999 literal=999999
  for _ in 1 2 3 4 5; do
    literal=$(min "$(seconds "$cli" containing invoice --jobs "$jobs" "$corpus")" "$literal")
    mine=$(min "$(seconds "$cli" containing -E "$pattern" --jobs "$jobs" "$corpus")" "$mine")
  done
  echo "$mine $literal"
}
for pattern in 'invoice' 'inv[o]ice' '\binvoice\b'; do
  read -r one literal_one < <(versus_literal 1 "$pattern")
  read -r two literal_two < <(versus_literal 2 "$pattern")
  printf '%-50s %7.2f %7.2f %+7.1f%% %7.2f %7.2f %+7.1f%%\n' "containing -E '$pattern'" "$one" "$literal_one" \
    "$(echo "($one / $literal_one - 1) * 100" | bc -l)" "$two" "$literal_two" \
    "$(echo "($two / $literal_two - 1) * 100" | bc -l)"
done

peer_output=$(mktemp)
peer=$(seconds bash -c 'for f in "$@"; do odt2txt "$f" | grep -i invoice; done >"$0"' "$peer_output" "${files[@]}")
ours=$(seconds "$cli" containing invoice --source-column "$corpus")
printf '\n"containing invoice": odt2txt per file into grep -i %.2f s, quillery-cli (default jobs) %.2f s, %.0fx faster\n' \
  "$peer" "$ours" "$(echo "$peer / $ours" | bc -l)"
printf 'rows: odt2txt+grep %d, quillery-cli %d (odt2txt wraps long paragraphs into several lines)\n' \
  "$(wc -l <"$peer_output")" "$("$cli" containing invoice "$corpus" | wc -l)"
rm -f "$peer_output"

printf '\nOne run with over a million results ("between e e", duplicates dropped):\n'
"$build/bench/bench_dedupe" "$corpus" e e
rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
printf 'peak memory: quillery-cli between e e %d MB, quillery-cli text %d MB\n' \
  "$(($(rss "$cli" between e e --jobs 1 "$corpus") / 1024))" "$(($(rss "$cli" text --jobs 1 "${files[@]}") / 1024))"
python3 - "$cli" "$corpus" <<'PY'
import subprocess, sys, time
start = time.monotonic()
process = subprocess.Popen([sys.argv[1], "between", "e", "e", "--jobs", "1", sys.argv[2]], stdout=subprocess.PIPE)
process.stdout.read(1)
first = time.monotonic() - start
process.stdout.read()
process.wait()
print(f"streaming: first result after {first * 1000:.0f} ms, last after {(time.monotonic() - start) * 1000:.0f} ms")
PY
