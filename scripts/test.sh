#!/usr/bin/env bash
# Sets up (with the office suite, for the office text source's tests) and builds Quillery with
# warnings as errors, then runs every test. After run.sh it builds only what running did not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QUILLERY_WITH_OFFICE=1 QUILLERY_FOR_TESTS=1 "$root/scripts/setup.sh"
cd "${QUILLERY_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)"
