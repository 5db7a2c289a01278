#!/usr/bin/env bash
# The device switch with real X input, and what the next start makes of
# it. Two captures stand for two modules. A first run with no settings
# file opens the first entry of "音源"; picking the second entry sends all
# sound off to the first and brings the second to the window's state.
# The window is then moved and resized; the next run must come back on
# the second device, at that place and size.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

one=$E2E_TMP/one.txt
two=$E2E_TMP/two.txt
start_jackd
start_capture one "$one"
start_capture two "$two"
start_xvfb --no-repeat
app_install "$1"
app_start

# RtMidi lists JACK's input ports in the server's order: the first
# registered, "one", is entry 0; our own port is the last of three.
wait_capture "$one" 2
[[ -z "$(capture_hex "$two")" ]] || fail "start-up also sent to 'two': $(capture_hex "$two")"
xdotool windowfocus --sync "$APP_WID"

# Mouse only: a key release would add a Note Off.
pick_device 1 3
wait_capture "$two" 7 20

# A new place and size, taken by the program as from a window manager.
xdotool windowmove --sync "$APP_WID" 100 120
xdotool windowsize --sync "$APP_WID" 790 450
for ((i = 0; i < 50; i++)); do
  [[ "$(window_geometry)" == "100 120 790 450" ]] && break
  sleep 0.1
done
[[ "$(window_geometry)" == "100 120 790 450" ]] || fail "move/resize did not apply: $(window_geometry)"
app_stop_clean

expect_capture "$one" "$GS_RESET
$EFX_TYPE
b9 78 00"
switched="$GS_RESET
$EFX_TYPE
$ASSIGN_OFF
$(tone_selection 1 0)
$ASSIGN_OFF"
expect_capture "$two" "$switched"

grep -qx $'dev_num=1\r' "$APP_INI" || fail "dev_num is not 1: $(cat -A "$APP_INI")"
grep -qx $'gakki=two:input\r' "$APP_INI" || fail "gakki is not two:input: $(cat -A "$APP_INI")"
for entry in Height=450 Width=790 Top=120 Left=100; do
  grep -qx "$entry"$'\r' "$APP_INI" || fail "no '$entry' in the settings: $(cat -A "$APP_INI")"
done

# Second run on the same settings file.
app_start
[[ "$(window_geometry)" == "100 120 790 450" ]] ||
  fail "the saved place and size were not restored: $(window_geometry)"
wait_capture "$two" 10
app_stop_clean
expect_capture "$one" "$GS_RESET
$EFX_TYPE
b9 78 00"
expect_capture "$two" "$switched
$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
echo PASS
