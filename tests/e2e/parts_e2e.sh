#!/usr/bin/env bash
# The effect on another part, by real clicks: part 3 chosen, the
# "OD1/OD2" toggle assigns the effect to part 3, the play keys play on
# channel 3, a click on part 5's button assigns part 5 too, and shutdown
# takes the effect off part 1 as always, then off parts 3 and 5.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# Two steps up the part box: 1 -> 3. Clicks only, no keys.
click_at PART_UP
click_at PART_UP
sleep 0.3
click_at TOGGLE_CENTER
wait_capture "$cap" 3
xdotool key a
wait_capture "$cap" 9
click_at PART_5_BUTTON
wait_capture "$cap" 10
app_stop_clean

expect_capture "$cap" "$GS_RESET
$EFX_TYPE
f0 41 10 42 12 40 43 22 01 5a f7
b2 0a 40
b2 20 04
b2 00 00
c2 00
92 30 64
82 30 7f
f0 41 10 42 12 40 45 22 01 58 f7
$ASSIGN_OFF
f0 41 10 42 12 40 43 22 00 5b f7
f0 41 10 42 12 40 45 22 00 59 f7"
echo PASS
