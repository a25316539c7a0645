# Sourced by the Windows scripts: makes a Wine prefix of their own in a temporary folder, with one
# server for all the programs they start, ready to use; both are gone when the script ends.
# Sets WINEPREFIX and `wine` (the 64-bit loader).
wine=/usr/lib/wine/wine64
WINEPREFIX=$(mktemp -d)/wine
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
"$wine" wineboot --init >/dev/null 2>&1
