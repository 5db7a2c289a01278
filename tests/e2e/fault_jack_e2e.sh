#!/usr/bin/env bash
# Faults of the MIDI server while the program runs: the JACK server dies
# (SIGKILL), then comes back; the receiving client vanishes, then comes
# back. The program must not crash or hang, must report each failed
# reported send with one box at a time, and must resume on the restarted
# peer once the user picks the device again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fault_lib.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

# Window coordinates: the right arrow of "+OD1 Drive" (ScrollBar2 at
# 24,72 161x17 in GroupBox1 at 32,64) and the device list (40,368 169x20).
DRIVE_RIGHT=(209 144)
DEVICE_LIST=(120 378)

GS_RESET="f0 41 10 42 12 40 00 7f 00 41 f7"
EFX_TYPE="f0 41 10 42 12 40 03 00 11 03 29 f7"
ASSIGN_OFF="f0 41 10 42 12 40 41 22 00 5d f7"
SWITCH_TAIL="$EFX_TYPE
$ASSIGN_OFF
b0 0a 40
b0 20 04
b0 00 00
c0 00"

app_install "$1"
# A fixed server name: the killed server's slot in JACK's registry (eight
# per machine) is taken over by the restart, here and in the next run.
start_jackd gsod-fault-jack
start_capture monitor "$E2E_TMP/cap1.txt"
start_xvfb --no-repeat
app_start
wait_for_lines "$E2E_TMP/cap1.txt" 2 20 || fail "start-up sent nothing: $(cat "$E2E_TMP/cap1.txt")"
[[ "$(capture_hex "$E2E_TMP/cap1.txt")" == "$GS_RESET
$EFX_TYPE" ]] || fail "start-up: $(capture_hex "$E2E_TMP/cap1.txt")"

# One click on the drive's right arrow sends one parameter message.
click_in_window "${DRIVE_RIGHT[@]}"
wait_for_lines "$E2E_TMP/cap1.txt" 3 10 || fail "the slider sent nothing"
capture_hex "$E2E_TMP/cap1.txt" | tail -n 1 | grep -q '^f0 41 10 42 12 40 03 04 ' ||
  fail "not the drive's message: $(capture_hex "$E2E_TMP/cap1.txt" | tail -n 1)"

# --- the server dies --------------------------------------------------------
kill_jackd
sleep 1
expect_responsive
for round in 1 2 3; do
  click_in_window "${DRIVE_RIGHT[@]}"
  # The box ("error3": the port is gone) blocks the window until it is
  # closed; the send queue waits for it.
  box=$(wait_for_box 10)
  expect_responsive
  dismiss_box "$box"
done
expect_no_box 1
expect_responsive

# --- the server comes back: picking the device resumes ------------------------
start_jackd gsod-fault-jack
start_capture monitor "$E2E_TMP/cap2.txt"
# Opens the list and clicks its entry: the popup puts the current entry
# over the closed list. A key would do too, but any key's release also
# sends a Note Off.
pick_device() {
  click_in_window "${DEVICE_LIST[@]}"
  sleep 0.5
  click_in_window "${DEVICE_LIST[@]}"
}
pick_device
wait_for_lines "$E2E_TMP/cap2.txt" 7 20 || fail "no switch sequence: $(capture_hex "$E2E_TMP/cap2.txt")"
sleep 0.5
[[ "$(capture_hex "$E2E_TMP/cap2.txt")" == "$GS_RESET
$SWITCH_TAIL" ]] || fail "switch sequence after the restart: $(capture_hex "$E2E_TMP/cap2.txt")"
expect_no_box 0.5
click_in_window "${DRIVE_RIGHT[@]}"
wait_for_lines "$E2E_TMP/cap2.txt" 8 10 || fail "the slider sent nothing after the restart"
capture_hex "$E2E_TMP/cap2.txt" | tail -n 1 | grep -q '^f0 41 10 42 12 40 03 04 ' ||
  fail "not the drive's message: $(capture_hex "$E2E_TMP/cap2.txt" | tail -n 1)"

# --- the receiving client vanishes ------------------------------------------
stop_capture monitor "$E2E_LAST_PID"
click_in_window "${DRIVE_RIGHT[@]}"
sleep 1
expect_no_box 0.5   # nobody listens, but the port itself still works
expect_responsive
start_capture monitor "$E2E_TMP/cap3.txt"
pick_device
wait_for_lines "$E2E_TMP/cap3.txt" 7 20 || fail "no switch sequence: $(capture_hex "$E2E_TMP/cap3.txt")"
sleep 0.5
[[ "$(capture_hex "$E2E_TMP/cap3.txt")" == "$GS_RESET
$SWITCH_TAIL" ]] || fail "switch sequence to the new client: $(capture_hex "$E2E_TMP/cap3.txt")"

# --- SIGTERM ends the program cleanly ------------------------------------------
app_stop_clean
[[ "$(capture_hex "$E2E_TMP/cap3.txt" | tail -n 1)" == "$ASSIGN_OFF" ]] ||
  fail "shutdown did not reach the new client: $(capture_hex "$E2E_TMP/cap3.txt")"
grep -q $'^gakki=monitor:input\r$' "$APP_INI" || fail "settings: $(cat -A "$APP_INI")"
echo "PASS"
