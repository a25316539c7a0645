#!/usr/bin/env bash
# Starts the Windows build of Quillery under Wine in a virtual X server, with the samples as
# its documents, and saves a picture of its window: docs/windows.png (or the path given).
# Needs scripts/windows/build.sh first, and xvfb, imagemagick and xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/docs/windows.png}")
program=${QUILLERY_WINDOWS_BUILD_DIR:-$root/build-windows}/bin/quillery.exe
[ -f "$program" ] || { echo "build it first: scripts/windows/build.sh"; exit 1; }
# Wine's desktop process starts with the prefix and keeps the display it found: the whole of
# this runs inside the virtual X server.
if [ -z "${QUILLERY_SHOT_DISPLAY:-}" ]; then
  "$root/scripts/install-packages.sh" wine64 xvfb xauth imagemagick xdotool fonts-liberation
  QUILLERY_SHOT_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$out"
fi
# shellcheck source=scripts/windows/wine-prefix.sh
. "$root/scripts/windows/wine-prefix.sh"
# Wine has no Arial, the window's font: Liberation Sans has the same metrics.
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
samples=()
for sample in "$root"/samples/*.odt; do samples+=("Z:$sample"); done
"$wine" "$program" "${samples[@]}" &
window=$(xdotool search --sync --onlyvisible --name "^Quillery" | head -1)
sleep 3
import -window "$window" "$out"
kill $!
echo "saved $out"
