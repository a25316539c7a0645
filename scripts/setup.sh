#!/usr/bin/env bash
# Installs what Quillery needs to build and run on Debian or Ubuntu, then configures and
# builds it in build/ (or the folder in QUILLERY_BUILD_DIR). Extra arguments go to cmake.
# QUILLERY_TARGETS names what to build (default: everything, tests and benchmarks included).
# The configuration is the same whoever calls it, so that the program built by run.sh is not
# built again by test.sh: warnings are errors in both.
# With QUILLERY_WITH_OFFICE=1 it also installs the office suite and its SDK, so that the
# office text source is built and tested; with QUILLERY_FOR_TESTS=1, the tools the tests run;
# with QUILLERY_FOR_PACKAGE=1, the tools that check the Debian package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libzip-dev libdeflate-dev libuchardet-dev libpcre2-dev
          libpugixml-dev rapidjson-dev zlib1g-dev fonts-liberation)
if [ "${QUILLERY_WITH_OFFICE:-0}" = 1 ]; then
  packages+=(libreoffice-writer-nogui libreoffice-dev)
fi
# The tests also run the many-machine recipe (scripts/fan-out.sh) on this machine.
if [ "${QUILLERY_FOR_TESTS:-0}" = 1 ]; then
  packages+=(parallel jq)
fi
# The package's checkers (scripts/package.sh).
if [ "${QUILLERY_FOR_PACKAGE:-0}" = 1 ]; then
  packages+=(lintian appstream desktop-file-utils)
fi
"$root/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_WARNINGS_AS_ERRORS=ON "$@"
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build" ${QUILLERY_TARGETS:+--target $QUILLERY_TARGETS}
