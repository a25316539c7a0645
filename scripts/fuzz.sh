#!/usr/bin/env bash
# Builds each reader's fuzzing target with clang, AddressSanitizer and UBSan in build-fuzz/, and
# runs each for SECONDS (default 60) over the reference documents and the inputs that once
# failed (tests/data/hostile). Fails when a target finds a crash, a hang or
# runaway memory; the input is left in build-fuzz/ as crash-*, timeout-* or oom-*.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
"$root/scripts/install-packages.sh" clang libclang-rt-dev
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLERY_FUZZ=ON -DQUILLERY_SANITIZE=ON -DQUILLERY_BUILD_TESTS=OFF -DQUILLERY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target reader_fuzzer docx_fuzzer doc_fuzzer rtf_fuzzer

run() {
  local target=$1 dictionary=()
  shift
  if [ -f "$root/fuzz/$target.dict" ]; then dictionary=(-dict="$root/fuzz/$target.dict"); fi
  local corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  cp "$@" "$root"/tests/data/hostile/* "$corpus"/
  echo "fuzzing $target for $seconds s over $(ls "$corpus" | wc -l) inputs"
  (cd "$build" && "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
    -print_final_stats=1 "${dictionary[@]}" "$corpus" 2>&1 | tail -n 12)
}
run reader_fuzzer "$root"/tests/data/odt-reference/documents/*.odt "$root"/tests/data/odt-reference/containers/* \
  "$root"/tests/data/odt-reference/real-world/documents/*.odt "$root"/tests/data/sxw-reference/documents/*
run docx_fuzzer "$root"/tests/data/docx-reference/documents/* "$root"/tests/data/docx-reference/real-world/documents/*
run doc_fuzzer "$root"/tests/data/doc-reference/documents/* "$root"/tests/data/doc-pieces/*.doc \
  "$root"/tests/data/doc-generated/documents/*.doc "$root"/tests/data/doc-reference/real-world/*/*.doc
run rtf_fuzzer "$root"/tests/data/rtf-reference/documents/* "$root"/tests/data/rtf-reference/real-world/documents/*
