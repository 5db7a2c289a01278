#!/usr/bin/env bash
# The effect editor driven by real mouse clicks: a step of "+OD1 Drive"
# by either arrow sends its DT1 message, the "OD1/OD2" toggle sends
# assign on, then off; shutdown sends assign off again.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# Clicks only: a key release would add a Note Off.
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3
click_at DRIVE_LEFT_ARROW
wait_capture "$cap" 4
click_at TOGGLE_CENTER
wait_capture "$cap" 5
click_at TOGGLE_CENTER
wait_capture "$cap" 6
app_stop_clean

# 48 -> 49 -> 48.
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
f0 41 10 42 12 40 03 04 31 08 f7
f0 41 10 42 12 40 03 04 30 09 f7
$ASSIGN_ON
$ASSIGN_OFF
$ASSIGN_OFF"
echo PASS
