#!/usr/bin/env bash
# Sets up, builds and starts Quillery.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "${QUILLERY_BUILD_DIR:-$root/build}/bin/quillery" "$@"
