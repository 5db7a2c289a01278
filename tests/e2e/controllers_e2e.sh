#!/usr/bin/env bash
# The effect's controllers by real input: control source 1 set to CC1
# with the mouse wheel, its depth raised to +51 % (60h) by clicks, then a
# save: the file holds the two controller messages after the sixteen
# parameters, before the assign, and the module got them too.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd cmp

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

SOURCE_CC1='F0 41 10 42 12 40 03 1B 01 21 F7'
DEPTH_60='F0 41 10 42 12 40 03 1C 60 41 F7'

# One wheel step down the list: Off -> CC1.
xdotool mousemove --window "$APP_WID" "${CONTROL_SOURCE_1[0]}" "${CONTROL_SOURCE_1[1]}" click 5
wait_capture "$cap" 3
# 40h (0 %) -> 60h, a step a click.
xdotool mousemove --window "$APP_WID" "${CONTROL_DEPTH_1_RIGHT[0]}" "${CONTROL_DEPTH_1_RIGHT[1]}" \
  click --repeat 32 --delay 30 1
for ((i = 0; i < 100; i++)); do
  [[ "$(capture_hex "$cap" | grep '^f0 41 10 42 12 40 03 1c' | tail -n 1)" == "${DEPTH_60,,}" ]] && break
  sleep 0.1
done
[[ "$(capture_hex "$cap" | grep '^f0 41 10 42 12 40 03 1c' | tail -n 1)" == "${DEPTH_60,,}" ]] ||
  fail "the depth did not reach 60h: $(capture_hex "$cap")"

file_dialog ctrl+s 'Save sound' "$E2E_TMP/saved.syx"
want="$(grep -v '40 41 22' <<<"$INITIAL_HEX")
$SOURCE_CC1
$DEPTH_60
F0 41 10 42 12 40 41 22 00 5D F7"
hex_to_file "$want" "$E2E_TMP/want.syx"
expect_file_bytes "$E2E_TMP/want.syx" "$E2E_TMP/saved.syx"
[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean

[[ "$(capture_hex "$cap" | sed -n 3p)" == "${SOURCE_CC1,,}" ]] ||
  fail "control source 1 did not reach the module: $(capture_hex "$cap")"
echo PASS
