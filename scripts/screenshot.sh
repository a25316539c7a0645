#!/usr/bin/env bash
# Starts Quillery under a virtual X server and saves a picture of the main window.
# Usage: scripts/screenshot.sh [output.png]           (default: docs/main-window.png)
#        scripts/screenshot.sh --large [output.png]   (default: docs/main-window-large.png): the
#        window with the samples, enlarged to 1600x900, after "Extract All Lines" with the
#        source column shown
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
large=false
if [ "${1:-}" = --large ]; then
  large=true
  shift
fi
if $large; then out=${1:-$root/docs/main-window-large.png}; else out=${1:-$root/docs/main-window.png}; fi
tools="xvfb-run import"
$large && tools+=" xdotool"
for tool in $tools; do
  command -v "$tool" >/dev/null ||
    { echo "needs xvfb, imagemagick and xdotool (apt-get install xvfb imagemagick xdotool)"; exit 1; }
done
program=${QUILLERY_BUILD_DIR:-$root/build}/bin/quillery
[ -x "$program" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
if ! $large; then
  XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1200x600x24" bash -c "
    '$program' & pid=\$!
    sleep 3
    import -window root -crop 1064x426+0+0 '$out'
    kill \$pid"
else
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
fi
echo "saved $out"
