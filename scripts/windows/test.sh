#!/usr/bin/env bash
# Builds Quillery and its tests for Windows (scripts/windows/build.sh --tests), runs the tests
# under Wine through CTest, then checks the installer under Wine: silent install, the installed
# quillery-cli.exe, silent uninstall, nothing left. Wine runs in a prefix of its own, made anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QUILLERY_WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/scripts/install-packages.sh" wine64
"$root/scripts/windows/build.sh" --tests >/dev/null

# shellcheck source=scripts/windows/wine-prefix.sh
. "$root/scripts/windows/wine-prefix.sh"

# Wine itself now and then ends a test program with a page fault, or loses the end of a child's
# output, one run in a few dozen, on any commit; a test that fails runs once or twice more, and
# one that fails three times fails the run. The slowest test takes under a minute, so one that
# hangs is stopped after three.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:3 --timeout 180
"$root/scripts/windows/check-installer.sh" "$build"/quillery-*-win64.exe
