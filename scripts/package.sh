#!/usr/bin/env bash
# Builds the Debian package, quillery_<version>_<arch>.deb in the build folder, with the office
# plugin in it, and checks it: lintian (no errors), appstreamcli validate on the metainfo and
# desktop-file-validate on the desktop entry. Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLERY_BUILD_DIR:-$root/build}
QUILLERY_WITH_OFFICE=1 QUILLERY_FOR_PACKAGE=1 "$root/scripts/setup.sh" >&2
cd "$build"
rm -f quillery_*.deb
cpack -G DEB >&2
desktop-file-validate "$root/resources/quillery.desktop" >&2
appstreamcli validate --no-net "$root/resources/example.quillery.Quillery.metainfo.xml" >&2
lintian --fail-on error quillery_*.deb >&2
ls "$build"/quillery_*.deb
