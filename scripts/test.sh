#!/usr/bin/env bash
# Sets up and builds Quillery with warnings as errors, then runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" -DQUILLERY_WARNINGS_AS_ERRORS=ON
cd "${QUILLERY_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)"
