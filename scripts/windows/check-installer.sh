#!/usr/bin/env bash
# Checks a Windows installer under Wine (in the WINEPREFIX given, or a new one): it installs
# silently into Program Files with the samples beside the program, Qt's libraries and plugins
# and their licence, a Start-menu entry and the "Open with" entries; the programs import Qt
# rather than hold it, and nothing of the compiler's runtime; the installed quillery-cli.exe
# reads the samples and the window starts; the uninstaller removes all of it.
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
for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll platforms/qwindows.dll platforms/qoffscreen.dll \
  styles/qwindowsvistastyle.dll imageformats/qico.dll Qt-LGPL-3.0.txt Qt-GPL-3.0.txt; do
  [ -f "$folder/$file" ] || fail "$file is not beside the program"
done
# imports FILE: the libraries a program or library imports, one per line.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
for program in quillery.exe quillery-cli.exe; do
  imports "$folder/$program" | grep -qx Qt6Core.dll || fail "$program does not import Qt6Core.dll"
done
imports "$folder/quillery.exe" | grep -qx Qt6Widgets.dll || fail "quillery.exe does not import Qt6Widgets.dll"
while IFS= read -r -d '' binary; do
  if imports "$binary" | grep -Eiq '^(libstdc\+\+|libgcc|libwinpthread)'; then
    fail "$(basename "$binary") needs the compiler's runtime libraries"
  fi
done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \) -print0)
[ -f "$menu/Quillery.lnk" ] || fail "no Start-menu entry in $menu"
"$wine" reg query 'HKLM\Software\Classes\.odt\OpenWithList\quillery.exe' >/dev/null 2>&1 ||
  fail "no \"Open with\" entry for .odt"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillery'
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "not listed among the installed programs"

version=$("$wine" "C:\\Program Files\\Quillery\\quillery-cli.exe" --version | tr -d '\r')
echo "installed: $version"
[[ "$version" == "quillery-cli "* ]] || fail "the installed quillery-cli.exe answered \"$version\""
rows=$("$wine" "C:\\Program Files\\Quillery\\quillery-cli.exe" lines "C:\\Program Files\\Quillery\\Samples" | wc -l)
[ "$rows" -gt 0 ] || fail "the installed quillery-cli.exe read nothing of the samples"
echo "installed quillery-cli.exe: $rows lines of the samples"
# The window, on the offscreen platform (no desktop here), with the samples: it must still be
# running after a few seconds, its libraries and plugins found.
samples=()
for sample in "$folder"/Samples/*.odt; do samples+=("C:\\Program Files\\Quillery\\Samples\\$(basename "$sample")"); done
"$wine" "C:\\Program Files\\Quillery\\quillery.exe" -platform offscreen "${samples[@]}" &
window=$!
sleep 8
kill -0 "$window" 2>/dev/null || fail "the installed quillery.exe did not start"
kill "$window"
wait "$window" 2>/dev/null || true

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
