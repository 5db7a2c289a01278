#!/usr/bin/env bash
# Ports that come and go while the program runs. A capture "late" started
# after the program is in the device list within 2 s and can be picked;
# stopped and started again under the same name, it is reopened with the
# switch sequence, without a pick and without a box.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

one=$E2E_TMP/one.txt
late=$E2E_TMP/late.txt
again=$E2E_TMP/again.txt
start_app_on_capture_one "$one" "$1"

start_capture late "$late"
late_pid=$E2E_LAST_PID
sleep 2
# The list: one, late, our own port.
pick_device 1 3
wait_capture "$late" 7 20
click_at DRIVE_RIGHT_ARROW
wait_capture "$late" 8

stop_capture late "$late_pid"
start_capture late "$again"
# Reopened with the switch sequence and the whole sound: the reset, the
# type, every parameter, the assign, the tone.
wait_capture "$again" 23 20
expect_no_box 0.5
app_stop_clean
expect_capture "$again" "$GS_RESET
$EFX_TYPE
$(all_parameters 31)
$ASSIGN_OFF
$(tone_selection 1 0)
$ASSIGN_OFF"
expect_capture "$late" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF
$(tone_selection 1 0)
f0 41 10 42 12 40 03 04 31 08 f7"
echo PASS
