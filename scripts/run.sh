#!/usr/bin/env bash
# Sets up, builds what running needs (the window, the command line, and the office plugin when
# QUILLERY_WITH_OFFICE=1), and starts Quillery. The tests and benchmarks are left to test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets="quillery quillery-cli"
[ "${QUILLERY_WITH_OFFICE:-0}" != 1 ] || targets+=" quillery_office_uno"
QUILLERY_TARGETS=$targets "$root/scripts/setup.sh"
exec "${QUILLERY_BUILD_DIR:-$root/build}/bin/quillery" "$@"
