#!/usr/bin/env bash
# Builds Quillery for 64-bit Windows on Debian or Ubuntu, from nothing: quillery.exe and
# quillery-cli.exe with Qt's libraries beside them, then the installer and the portable archive, in
# build-windows/ (or QUILLERY_WINDOWS_BUILD_DIR). With --tests, the test programs too.
# Qt and the libraries are cross-built once into a cache outside the clone (about 20 minutes on
# two cores; see scripts/windows/dependencies.sh) and reused after that. The programs are linked
# with -static, so they carry their C and C++ runtimes and every library but Qt's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QUILLERY_WINDOWS_BUILD_DIR:-$root/build-windows}
tests=OFF
[ "${1:-}" = --tests ] && tests=ON

"$root/scripts/install-packages.sh" nsis
roots=$("$root/scripts/windows/dependencies.sh")
# Libraries built anew (another recipe, another cache folder) need a new configuration: CMake
# keeps the paths it found in the old ones.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "QUILLERY_WINDOWS_ROOTS:UNINITIALIZED=$roots" "$build/CMakeCache.txt"; then
  rm "$build/CMakeCache.txt"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows/mingw-w64.cmake" -DQUILLERY_WINDOWS_ROOTS="$roots" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 -DCMAKE_EXE_LINKER_FLAGS=-static \
  -DQUILLERY_WARNINGS_AS_ERRORS=ON -DQUILLERY_BUILD_BENCH=OFF -DQUILLERY_BUILD_TESTS=$tests >&2
if [ "$tests" = ON ]; then
  cmake --build "$build" >&2
else
  cmake --build "$build" --target quillery quillery-cli quillery_runtime_files >&2
fi
(cd "$build" && cpack -G "NSIS;ZIP" >&2)
ls "$build"/quillery-*-win64.exe "$build"/quillery-*-win64.zip
