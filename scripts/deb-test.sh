#!/usr/bin/env bash
# Builds the Debian package from a build folder ($1, default build-test),
# installs it with apt-get as a user would, checks the installed files and
# that the program runs, then removes it again. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
build=${1:-build-test}
id=io.github.gs_od_editor.gs_od_editor
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if dpkg-query -W -f='${Status}' gs-od-editor 2>/dev/null | grep -q "install ok installed"; then
  echo "deb-test: gs-od-editor is already installed here; not touching it" >&2
  exit 1
fi

rm -f "$build"/gs-od-editor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/gs-od-editor_*.deb)
dpkg-deb --field "$deb" Depends

cleanup() { $SUDO apt-get remove -y -q gs-od-editor >/dev/null 2>&1 || true; }
trap cleanup EXIT
$SUDO apt-get install -y -q --no-install-recommends "$PWD/$deb" >/dev/null

fail() { echo "deb-test: FAIL: $*" >&2; exit 1; }
for f in /usr/bin/gs-od-editor /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
         /usr/share/man/man1/gs-od-editor.1.gz /usr/share/doc/gs-od-editor/copyright; do
  [ -s "$f" ] || fail "$f missing"
  dpkg -S "$f" >/dev/null 2>&1 || fail "$f does not belong to the package"
done
version=$(/usr/bin/gs-od-editor --version | head -n 1) || fail "--version failed"
[ "$version" = "gs-od-editor $(dpkg-deb --field "$deb" Version)" ] || fail "--version printed '$version'"
grep -qx 'License: GPL-3+' /usr/share/doc/gs-od-editor/copyright || fail "the copyright file names no GPL-3+ licence"
# Every library the program needs comes with the package's dependencies.
! ldd /usr/bin/gs-od-editor | grep -q "not found" || fail "$(ldd /usr/bin/gs-od-editor | grep 'not found')"
cleanup
trap - EXIT
! dpkg-query -W -f='${Status}' gs-od-editor 2>/dev/null | grep -q "install ok installed" ||
  fail "apt-get remove left the package installed"
echo "deb-test: $(basename "$deb") installed, ran --version, removed"
