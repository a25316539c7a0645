#!/usr/bin/env bash
# Checks a Windows installer under Wine (in the WINEPREFIX given, or a new one): it installs
# silently into Program Files with the samples beside the program, a Start-menu entry and the
# "Open with" entries; the installed quillery-cli.exe runs; the uninstaller removes all of it.
# Usage: scripts/windows/check-installer.sh quillery-VERSION-win64.exe
set -euo pipefail
installer=$(realpath "$1")
wine=/usr/lib/wine/wine64
if [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=scripts/windows/wine-prefix.sh
  . "$(dirname "$0")/wine-prefix.sh"
fi
fail() { echo "check-installer: $*" >&2; exit 1; }

folder="$WINEPREFIX/drive_c/Program Files/Quillery"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillery"
"$wine" "$installer" /S
[ -f "$folder/quillery.exe" ] && [ -f "$folder/quillery-cli.exe" ] || fail "the programs are not in $folder"
ls "$folder/Samples/"*.odt >/dev/null 2>&1 || fail "the samples are not beside the program"
[ -f "$folder/HAND-M.CUR" ] && [ -f "$folder/drag.ico" ] || fail "the pointer files are not beside the program"
[ -f "$menu/Quillery.lnk" ] || fail "no Start-menu entry in $menu"
"$wine" reg query 'HKLM\Software\Classes\.odt\OpenWithList\quillery.exe' >/dev/null 2>&1 ||
  fail "no \"Open with\" entry for .odt"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillery'
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "not listed among the installed programs"

version=$("$wine" "C:\\Program Files\\Quillery\\quillery-cli.exe" --version | tr -d '\r')
echo "installed: $version"
[[ "$version" == "quillery-cli "* ]] || fail "the installed quillery-cli.exe answered \"$version\""

# The uninstaller copies itself away and returns at once: wait for it to finish.
"$wine" "C:\\Program Files\\Quillery\\Uninstall.exe" /S
for _ in $(seq 60); do
  [ -e "$folder" ] || [ -e "$menu" ] || break
  sleep 1
done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head -5)"
[ ! -e "$menu" ] || fail "the Start-menu entry is left behind"
if "$wine" reg query 'HKLM\Software\Classes\Applications\quillery.exe' >/dev/null 2>&1 ||
  "$wine" reg query 'HKLM\Software\Classes\.docx\OpenWithList\quillery.exe' >/dev/null 2>&1; then
  fail "the \"Open with\" entries are left behind"
fi
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "still listed among the installed programs"
fi
echo "check-installer: installed, ran and removed cleanly"
