#!/usr/bin/env bash
# `cmake --install` of the build folder ($1) into a temporary prefix: the
# files land where desktops look for them, the validators pass, the
# installed program answers --version ($2 is the project version) and
# lists a JACK capture client, and its settings go to the user's
# configuration folder although root could write to bin/.
set -euo pipefail
source "$(dirname "$0")/../e2e/peers.sh"
require_tool cmake desktop-file-validate appstreamcli file jackd jack_midi_dump jack_lsp Xvfb xdotool
build=$1
version=$2
id=io.github.gs_od_editor.gs_od_editor
prefix=$E2E_TMP/prefix

cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" ||
  fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

for f in bin/gs-od-editor share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/gs-od-editor.1.gz \
         share/doc/gs-od-editor/copyright; do
  [[ -s "$prefix/$f" ]] || fail "not installed: $f"
done
[[ -x "$prefix/bin/gs-od-editor" ]] || fail "bin/gs-od-editor is not executable"
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "icon $png: $(file "$png")"
done
zcat "$prefix/share/man/man1/gs-od-editor.1.gz" | grep -q '^\.TH GS-OD-EDITOR 1 ' ||
  fail "the man page has no title line"

desktop-file-validate "$prefix/share/applications/$id.desktop" ||
  fail "desktop-file-validate reports problems"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$E2E_TMP/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$E2E_TMP/as.log")"
# The entry names the installed program and icon.
grep -qx "Exec=gs-od-editor" "$prefix/share/applications/$id.desktop" || fail "Exec is not gs-od-editor"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "Icon is not $id"

got=$("$prefix/bin/gs-od-editor" --version) || fail "--version failed"
[[ "$(head -n 1 <<<"$got")" == "gs-od-editor $version" ]] || fail "--version printed '$got'"
grep -q '^License GPL-3.0-or-later' <<<"$got" || fail "--version names no licence: $got"

# The licence, said alike wherever a tool or a user looks for it.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data names no project licence"
copyright=$prefix/share/doc/gs-od-editor/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+ licence"
zcat "$prefix/share/man/man1/gs-od-editor.1.gz" | grep -q 'GPL-3.0-or-later' ||
  fail "the man page names no licence"

# No display for --list-devices.
start_jackd
start_capture installcheck "$E2E_TMP/capture.txt"
list=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none \
  "$prefix/bin/gs-od-editor" --list-devices 2>"$E2E_TMP/list.err") ||
  fail "--list-devices failed: $(cat "$E2E_TMP/list.err")"
grep -qx "installcheck:input" <<<"$list" || fail "--list-devices did not list installcheck:input: $list"

# A run of the installed program as root: the settings go to the user's
# folder, not beside the program.
start_xvfb
config=$E2E_TMP/config
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$prefix/bin/gs-od-editor" >"$E2E_TMP/app.log" 2>&1 &
app_pid=$!
e2e_track_pid "$app_pid"
wid=$(wait_for_window '^OD1/OD2$' 60) || fail "no main window: $(cat "$E2E_TMP/app.log")"
# Docks match the window to its launcher by the entry's StartupWMClass.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[[ -n "$wm_class" ]] || fail "the desktop entry names no StartupWMClass"
xdotool search --class "^$wm_class\$" 2>/dev/null | grep -qx "$wid" ||
  fail "the window's class is not the entry's StartupWMClass '$wm_class'"
wait_for_lines "$E2E_TMP/capture.txt" 2 20 || fail "the installed program sent nothing"
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after SIGTERM: $(cat "$E2E_TMP/app.log")"
[[ -f "$config/gs-od-editor/gs-od-editor.ini" ]] ||
  fail "no settings in the user's folder: $(find "$config" "$prefix/bin" 2>/dev/null)"
grep -q '^gakki=installcheck:input' "$config/gs-od-editor/gs-od-editor.ini" ||
  fail "the settings do not name the port: $(cat "$config/gs-od-editor/gs-od-editor.ini")"
[[ ! -e "$prefix/bin/gs-od-editor.ini" ]] || fail "settings written beside the installed program"
echo "PASS"
