#!/usr/bin/env bash
# Ports that come and go while the program runs. A capture "late" started
# after the program is in the device list within 2 s and can be picked;
# killed and started again under the same name, it is reopened and sent
# everything the window holds, without a pick and without a box.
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

# Every parameter in address order, "+OD1 Drive" one step up.
param() {
  printf 'f0 41 10 42 12 40 03 %02x %02x %02x f7\n' "$1" "$2" $(( (128 - (0x40 + 3 + $1 + $2) % 128) % 128 ))
}
all_parameters=$(param 0x03 0; param 0x04 49; param 0x05 1; param 0x06 1; param 0x08 1
  param 0x09 76; param 0x0a 3; param 0x0b 1; param 0x12 0; param 0x13 96; param 0x14 127
  param 0x15 84; param 0x16 127; param 0x17 40; param 0x18 0; param 0x19 0)

stop_capture late "$late_pid"
start_capture late "$again"
# Reopened and sent everything: the type, every parameter, the assign,
# the tone.
wait_capture "$again" 22 20
expect_no_box 0.5
app_stop_clean
expect_capture "$again" "$EFX_TYPE
$all_parameters
$ASSIGN_OFF
$(tone_selection 1 0)
$ASSIGN_OFF"
expect_capture "$late" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF
$(tone_selection 1 0)
f0 41 10 42 12 40 03 04 31 08 f7"
echo PASS
