#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine: packs BUILD_DIR
# (scripts/package-windows.sh), then in a fresh Wine prefix of its own
# installs silently for the current user, checks what went where, starts
# the installed program on a private Xvfb display (Japanese Windows, no
# MIDI driver: Wine here reaches no port), checks its no-device message,
# takes a screenshot, closes it as a user would and sees it exit 0 with
# its settings in %APPDATA%, then uninstalls silently and checks nothing
# of the install is left. Prints the figures (sizes, times).
#
#   scripts/test-windows-install.sh BUILD_DIR
#
# Leaves the packages and the screenshot in BUILD_DIR/package.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
out=$build/package
source "$repo/tests/e2e/peers.sh"
wine=/usr/lib/wine/wine64          # the wine64 package puts them here, not on PATH
wineserver=/usr/lib/wine/wineserver
require_tool Xvfb xdotool xclip import makensis zip unzip bc localedef fc-list wrestool
[ -x "$wine" ] && [ -x "$wineserver" ] || fail "wine64 is missing (scripts/install-deps.sh --test)"

# Every Wine process of the prefix goes with it, whatever happened.
export WINEPREFIX=$E2E_TMP/prefix WINEDEBUG=-all
# No prompts to fetch Mono or Gecko: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  [ -d "$WINEPREFIX" ] && "$wineserver" -k 2>/dev/null || true
  e2e_cleanup
}
trap cleanup EXIT

# Waits up to $2 s for a visible window named by the regex $1, while the
# program lives; prints its id.
wait_program_window() {
  local i wid
  for ((i = 0; i < $2 * 10; i++)); do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    _e2e_alive "$program" || { echo "the program ended" >&2; return 1; }
    sleep 0.1
  done
  # What was on the screen instead, for the log.
  echo "no window matching '$1' within $2 s; visible: $(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | paste -sd'|')" >&2
  import -window root "$E2E_TMP/screen-at-failure.png" 2>/dev/null || true
  return 1
}
# Waits up to 60 s for the box $1 to close.
wait_box_gone() {
  local i
  for ((i = 0; i < 600; i++)); do
    xdotool search --onlyvisible --name '^gs-od-editor$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
seconds_since() { echo "scale=1; ($(date +%s%N) - $1) / 1000000000" | bc; }

"$repo/scripts/package-windows.sh" "$build" "$out" | tee "$E2E_TMP/package.txt"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$out/gs-od-editor-$version-setup.exe
zip_file=$out/gs-od-editor-$version-windows-x64.zip

# Japanese Windows: Wine takes its locale from LANG, which needs the C
# library's locale; a private one (LOCPATH) leaves the system's alone.
mkdir -p "$E2E_TMP/locale"
localedef -i ja_JP -f UTF-8 "$E2E_TMP/locale/ja_JP.UTF-8" >"$E2E_TMP/localedef.log" 2>&1 ||
  fail "localedef ja_JP.UTF-8: $(tail -n 3 "$E2E_TMP/localedef.log") (package locales)"
export LOCPATH=$E2E_TMP/locale LANG=ja_JP.UTF-8
# The display first: Wine's desktop process, started with the prefix, draws
# every later window of it where it was started (without a display,
# nowhere).
start_xvfb --no-repeat
"$wine" wineboot --init >"$E2E_TMP/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 5 "$E2E_TMP/wineboot.log")"
"$wineserver" -w
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
instdir=$user_dir/AppData/Local/Programs/gs-od-editor
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/gs-od-editor.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\gs-od-editor'
appdata=$user_dir/AppData/Roaming/gs-od-editor

# ---- install: silent means for the current user, without elevation -------
started=$(date +%s%N)
"$wine" "$setup" /S
"$wineserver" -w   # the installer's own processes end with it
install_s=$(seconds_since "$started")
[ -d "$instdir" ] || fail "nothing installed in $instdir"
# Exactly the zip's files, plus the uninstaller.
expected=$( (unzip -Z1 "$zip_file" | grep -v '/$' | sed "s|^gs-od-editor-$version/||"; echo uninstall.exe) | sort)
actual=$(cd "$instdir" && find . -type f | sed 's|^\./||' | sort)
[ "$expected" = "$actual" ] || fail "installed files differ from the zip's: $(diff <(echo "$expected") <(echo "$actual") || true)"
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
"$wine" reg query "$uninstall_key" /v QuietUninstallString >"$E2E_TMP/reg.txt" 2>&1 ||
  fail "no uninstall entry: $(cat "$E2E_TMP/reg.txt")"
grep -q 'uninstall.exe" /CurrentUser /S' "$E2E_TMP/reg.txt" || fail "odd uninstall entry: $(cat "$E2E_TMP/reg.txt")"
# Explorer, the Start menu and the title bar show the program's own icon;
# Properties show its version.
resources=$(wrestool -l "$instdir/gs-od-editor.exe")
grep -q "type=group_icon" <<<"$resources" && grep -q "name='IDI_ICON1'" <<<"$resources" ||
  fail "no IDI_ICON1 icon in the program: $resources"
grep -q "type=version" <<<"$resources" || fail "no version resource in the program: $resources"
installed_kb=$(du -sk "$instdir" | cut -f1)

# Wine draws with the host's fonts through fontconfig: the IPA gothic faces
# (fonts-ipafont-gothic) stand in for Windows' Japanese UI faces.
fc-list | grep -q IPAPGothic || fail "IPAPGothic is missing (fonts-ipafont-gothic)"

# ---- the installed program, as started from the Start menu ---------------
"$wine" "$instdir/gs-od-editor.exe" >"$E2E_TMP/program.log" 2>&1 &
program=$!
e2e_track_pid "$program"
# Wine here has no MIDI driver that reaches a port: the start-up box says so.
box=$(wait_program_window '^gs-od-editor$' 120) || fail "no message box: $(tail -n 20 "$E2E_TMP/program.log")"
xdotool windowfocus --sync "$box"
# A message box puts its text on the clipboard on Ctrl+C; Wine hands the
# clipboard to X11.
xdotool key --clearmodifiers ctrl+c
for ((i = 0; i < 100; i++)); do
  text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  [[ $text == *ＭＩＤＩ音源がないので* ]] && break
  sleep 0.1
done
[[ $text == *ＭＩＤＩ音源がないので* ]] || fail "the box does not say there is no MIDI device: '$text'"
# Then the open that fails; the window stays and says what to do.
xdotool key Return
wait_box_gone "$box" || fail "the box stayed after Return"
second=$(wait_program_window '^gs-od-editor$' 60) || fail "no box for the failed open"
xdotool windowfocus --sync "$second"
xdotool key Return
wait_box_gone "$second" || fail "the second box stayed after Return"
main=$(wait_program_window '^OD1/OD2$' 60) || fail "no main window"
xdotool windowfocus --sync "$main"
import -window "$main" "$out/screenshot-windows.png"

# Closed as a user closes it: Alt+F4. The process ends on its own, with 0,
# once the shutdown sequence has gone out.
xdotool key --clearmodifiers alt+F4
for ((i = 0; i < 600; i++)); do
  _e2e_alive "$program" || break
  sleep 0.1
done
_e2e_alive "$program" && fail "the program did not exit within 60 s of Alt+F4"
_e2e_untrack "$program"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status: $(tail -n 20 "$E2E_TMP/program.log")"
"$wineserver" -w
# An installed copy keeps its settings per user, not in the install folder.
[ -f "$appdata/gs-od-editor.ini" ] || fail "no settings in $appdata"
[ ! -e "$instdir/gs-od-editor.ini" ] || fail "settings written into the install folder"

# ---- uninstall ------------------------------------------------------------
started=$(date +%s%N)
"$wine" "$instdir/uninstall.exe" /S
"$wineserver" -w   # the uninstaller runs from a copy of itself in %TEMP%
uninstall_s=$(seconds_since "$started")
[ ! -e "$instdir" ] || fail "left after uninstalling: $(cd "$instdir" && find .)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is left"
# The user's settings are the user's: they stay.
[ -f "$appdata/gs-od-editor.ini" ] || fail "the uninstaller removed the user's settings"

echo "test-windows-install: passed; install ${install_s} s, uninstall ${uninstall_s} s, installed ${installed_kb} KB;" \
  "screenshot in $out/screenshot-windows.png"
