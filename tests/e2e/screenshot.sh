#!/usr/bin/env bash
# Redoes the README's screenshots of the main window:
#   bash tests/e2e/screenshot.sh build/src/gs-od-editor [out.png [TYPE [LANG]]]
# (default out: docs/screenshot.png); TYPE, the start of a type's name
# ("" for none), is chosen in the type list first, to show the page built
# for it; LANG is ja (the default) or en. Runs the program under a private
# Xvfb and JACK server, with one capture client so "音源" lists a device,
# and a settings file that sizes the window to the form and the rows under it (820x508) and
# keeps the Japanese texts whatever the locale.
# Needs fonts-ipafont-gothic for the Japanese labels, and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${2:-$here/../../docs/screenshot.png}")
source "$here/peers.sh"
source "$here/program.sh"
source "$here/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool import fc-list
fc-list | grep -q IPAPGothic || fail "the IPAPGothic font is missing (fonts-ipafont-gothic)"

start_jackd
start_capture SC-8850 "$E2E_TMP/capture.txt"
start_xvfb --no-repeat
app_install "${1:?usage: screenshot.sh path/to/gs-od-editor [out.png]}"
printf '%s\r\n' '[window]' 'Height=508' 'Width=820' 'Top=0' 'Left=0' '' '[ui]' "lang=${4:-ja}" '' >"$APP_INI"
app_start
wait_capture "$E2E_TMP/capture.txt" 2
# Program 2, so "音名" shows a tone name; then the pointer off the window,
# so no control is drawn hovered.
click_at PROGRAM_UP
wait_capture "$E2E_TMP/capture.txt" 6
if [[ -n "${3:-}" ]]; then
  click_at TYPE_LIST
  sleep 0.5
  xdotool type --delay 30 "$3"
  xdotool key Return
  sleep 1
fi
xdotool mousemove 1200 780
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$APP_WID" "$out"
app_stop_clean
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
