#!/usr/bin/env bash
# Builds Quillery and its tests for Windows (scripts/windows/build.sh --tests), runs the tests
# under Wine through CTest, then checks the installer under Wine: silent install, the installed
# quillery-cli.exe, silent uninstall, nothing left. Wine runs in a prefix of its own, made anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QUILLERY_WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/scripts/install-packages.sh" wine64
"$root/scripts/windows/build.sh" --tests >/dev/null

WINEPREFIX=$(mktemp -d)/wine
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
# One server for the whole run, instead of one started for each test.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
"$root/scripts/windows/check-installer.sh" "$build"/quillery-*-win64.exe
