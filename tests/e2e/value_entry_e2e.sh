#!/usr/bin/env bash
# Exact values with real X input: a double-click on "OD1 Pan"'s readout
# opens an edit; "L20" and Return send that pan (2Ch) as one DT1, and the
# letters play no note. Then Page Up on the slider, which has the
# focus back, raises it by ten (L20 -> L10).
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

xdotool mousemove --window "$APP_WID" "${OD1_PAN_READOUT[@]}" click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 30 L20
xdotool key Return
wait_capture "$cap" 3
xdotool key Prior
wait_capture "$cap" 4
[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
f0 41 10 42 12 40 03 12 2c 7f f7
f0 41 10 42 12 40 03 12 36 75 f7
$ASSIGN_OFF"
echo PASS
