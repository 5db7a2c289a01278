#!/usr/bin/env bash
# Tones by number and by name with real X input: "31" typed into the
# program box and Return send one tone selection with program change
# C0 1E and no note; the tone browser (Ctrl+T) filtered to Distortion
# Guitar picks the same.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

click_at PROGRAM_EDIT
xdotool key ctrl+a
xdotool type --delay 30 31
xdotool key Return
wait_capture "$cap" 6

xdotool key ctrl+t
# The dialog takes the keys once it is mapped; a slow start (a sanitizer
# build) may show it a moment after its window exists.
browser=""
for ((i = 0; i < 100; i++)); do
  browser=$(xdotool search --onlyvisible --name '^(Tones|音色)$' 2>/dev/null | head -n 1 || true)
  [[ -n "$browser" ]] && xdotool windowfocus --sync "$browser" 2>/dev/null && break
  sleep 0.1
done
[[ -n "$browser" ]] || fail "no tone browser"
xdotool type --delay 30 'distortion g'
xdotool key Return
wait_capture "$cap" 10
[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
$(tone_selection 31 0)
$(tone_selection 31 0)
$ASSIGN_OFF"
echo PASS
