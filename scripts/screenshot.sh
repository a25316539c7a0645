#!/usr/bin/env bash
# Starts Quillery under a virtual X server and saves a picture of the main window.
# Usage: scripts/screenshot.sh [output.png]   (default: docs/main-window.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/main-window.png}
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "needs xvfb and imagemagick (apt-get install xvfb imagemagick)"; exit 1; }
done
program=${QUILLERY_BUILD_DIR:-$root/build}/bin/quillery
[ -x "$program" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1200x600x24" bash -c "
  '$program' & pid=\$!
  sleep 3
  import -window root -crop 1064x426+0+0 '$out'
  kill \$pid"
echo "saved $out"
