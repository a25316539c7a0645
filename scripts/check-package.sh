#!/usr/bin/env bash
# Proves the Debian package on this machine: installs it with apt-get, runs both programs from
# their installed places (the command line on an installed sample; the window offscreen with a
# document, which must show in its file list), then purges the package and checks that no file
# of it is left. Usage: scripts/check-package.sh PACKAGE.deb   (as root, or with sudo)
set -euo pipefail
deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
sample=/usr/lib/quillery/Samples/Letter.odt
work=$(mktemp -d)
installed=0
# A failed check leaves neither the package nor its window behind.
cleanup() {
  [ -z "${window:-}" ] || kill "$window" 2>/dev/null || true
  [ "$installed" = 0 ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq quillery >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Every path under the folders a package may write to. The caches that the desktop's triggers
# rebuild after every install and removal are left out.
snapshot() {
  find /usr /etc /opt -xdev \( -name mimeinfo.cache -o -name icon-theme.cache \) -prune -o -print 2>/dev/null | sort
}
snapshot >"$work/before"
if dpkg-query -W quillery >/dev/null 2>&1; then
  echo "quillery is installed already: remove it first" >&2
  exit 1
fi

installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}, ${Installed-Size} KiB installed' quillery)"

quillery-cli --version
lines=$(quillery-cli lines "$sample")
[ -n "$lines" ] || { echo "quillery-cli lines gave nothing for $sample" >&2; exit 1; }
echo "quillery-cli lines: $(wc -l <<<"$lines") lines from $(basename "$sample")"
# The installed bash completion, loaded as bash-completion loads it, completes a command.
completed=$(bash -c 'source /usr/share/bash-completion/completions/quillery-cli
COMP_WORDS=(quillery-cli contain); COMP_CWORD=1; _quillery_cli; echo "${COMPREPLY[*]}"')
[ "$completed" = containing ] || { echo "the installed bash completion gave \"$completed\"" >&2; exit 1; }
echo "bash completion: quillery-cli contain<TAB> gives $completed"
if command -v soffice >/dev/null; then
  # The plugin, loaded from the package's folder, through the installed suite.
  [ "$(quillery-cli text --source office "$sample")" = "$(quillery-cli text "$sample")" ] ||
    { echo "the office plugin gave other text than the reader" >&2; exit 1; }
  echo "quillery-cli text --source office: the same text as the reader"
fi

runtime="$work/runtime"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
quillery "$sample" >"$work/window.log" 2>&1 &
window=$!
listed=""
for _ in $(seq 100); do
  listed=$(quillery --list-documents 2>/dev/null || true)
  [ "$listed" = "$sample" ] && break
  sleep 0.2
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
window=""
if [ "$listed" != "$sample" ]; then
  echo "the window's file list is \"$listed\", not $sample" >&2
  cat "$work/window.log" >&2
  exit 1
fi
echo "quillery $sample: the window lists it"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq quillery >/dev/null
installed=0
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  echo "the package left the files above behind (or removed them)" >&2
  exit 1
fi
echo "purged: nothing of the package is left"
