#!/usr/bin/env bash
# Starts Quillery under a virtual X server with the sample documents, enlarges the window to
# 1600x900, runs "Extract All Lines" with the source column shown, and saves a picture of it.
# Usage: scripts/screenshot-large.sh [output.png]   (default: docs/main-window-large.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/main-window-large.png}
for tool in xvfb-run import xdotool; do
  command -v "$tool" >/dev/null ||
    { echo "needs xvfb, imagemagick and xdotool (apt-get install xvfb imagemagick xdotool)"; exit 1; }
done
program=${QUILLERY_BUILD_DIR:-$root/build}/bin/quillery
[ -x "$program" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# Places at 1600x900: the window grows by 536x474, half the width to each list.
XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config xvfb-run -a -s "-screen 0 1700x1000x24" bash -c "
  set -e
  '$program' '$root'/samples/*.odt & pid=\$!
  sleep 3
  window=\$(xdotool search --sync --onlyvisible --name '^Quillery' | head -1)
  xdotool windowsize --sync \$window 1600 900
  sleep 1
  xdotool mousemove --window \$window 830 31 click 1                    # Show source filename
  xdotool mousemove --window \$window 268 \$((221 + 474 + 13)) click 1  # Extract All Lines
  sleep 2
  xdotool key Return                                                    # the Done. box
  sleep 1
  import -window root -crop 1600x900+0+0 '$out'
  kill \$pid"
echo "saved $out"
