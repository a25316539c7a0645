#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# them. Run after ./scripts/test.sh, which installs what the build needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=ON -DQUILLERY_BUILD_BENCH=OFF \
  -DQUILLERY_WARNINGS_AS_ERRORS=ON
cmake --build "$build"
cd "$build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
  ctest --output-on-failure --parallel "$(nproc)"
