#!/usr/bin/env bash
# Faults of the MIDI server while the program runs: the JACK server dies
# (SIGKILL), then comes back; the receiving client vanishes, then comes
# back. The program must not crash or hang, must report each failed
# reported send with one box at a time, and must resume on the restarted
# peer once the user picks the device again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fault_lib.sh"
source "$(dirname "$0")/ui_lib.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

SWITCH_TAIL="$EFX_TYPE
$ASSIGN_OFF
$(tone_selection 1 0)"

# The "+OD1 Drive" message for value $1: after a switch it follows the
# tone selection, since the type message put the drive back to 48.
drive_message() {
  printf 'f0 41 10 42 12 40 03 04 %02x %02x f7' "$1" $(( (128 - (0x40 + 3 + 4 + $1) % 128) % 128 ))
}

app_install "$1"
# A server name fixed for this checkout: the killed server's slot in
# JACK's registry (eight per machine) is taken over by the restart, here
# and in the next run. Another checkout running this scenario at the same
# time gets another name: its clean-up of a killed server's files must
# not remove our server's socket.
SERVER=gsod-fault-jack-$(cksum <<<"$(cd "$(dirname "$0")" && pwd)" | cut -d ' ' -f 1)
start_jackd "$SERVER"
start_capture monitor "$E2E_TMP/cap1.txt"
start_xvfb --no-repeat
app_start
expect_capture "$E2E_TMP/cap1.txt" "$GS_RESET
$EFX_TYPE"

# One click on the drive's right arrow sends one parameter message.
click_at DRIVE_RIGHT_ARROW
wait_capture "$E2E_TMP/cap1.txt" 3 10
capture_hex "$E2E_TMP/cap1.txt" | tail -n 1 | grep -q '^f0 41 10 42 12 40 03 04 ' ||
  fail "not the drive's message: $(capture_hex "$E2E_TMP/cap1.txt" | tail -n 1)"

# --- the server dies --------------------------------------------------------
kill_jackd
# Nothing outside shows when the program has noticed; its JACK client
# hears of the death within milliseconds.
sleep 1
expect_responsive
for round in 1 2 3; do
  click_at DRIVE_RIGHT_ARROW
  # The box ("error3": the port is gone) blocks the window until it is
  # closed; the send queue waits for it.
  box=$(wait_for_box 10)
  expect_responsive
  dismiss_box "$box"
done
expect_no_box 1
expect_responsive

# --- the server comes back: picking the device resumes ------------------------
start_jackd "$SERVER"
start_capture monitor "$E2E_TMP/cap2.txt"
pick_device 0 1
# Four clicks so far: 48 → 52.
expect_capture "$E2E_TMP/cap2.txt" "$GS_RESET
$SWITCH_TAIL
$(drive_message 52)"
expect_no_box 0.5
click_at DRIVE_RIGHT_ARROW
wait_capture "$E2E_TMP/cap2.txt" 9 10
capture_hex "$E2E_TMP/cap2.txt" | tail -n 1 | grep -q '^f0 41 10 42 12 40 03 04 ' ||
  fail "not the drive's message: $(capture_hex "$E2E_TMP/cap2.txt" | tail -n 1)"

# --- the receiving client vanishes ------------------------------------------
stop_capture monitor "$E2E_LAST_PID"
click_at DRIVE_RIGHT_ARROW
# Nobody listens, but the port itself still works: no box shows.
expect_no_box 1.5
expect_responsive
start_capture monitor "$E2E_TMP/cap3.txt"
pick_device 0 1
expect_capture "$E2E_TMP/cap3.txt" "$GS_RESET
$SWITCH_TAIL
$(drive_message 54)"

# --- SIGTERM ends the program cleanly ------------------------------------------
app_stop_clean
[[ "$(capture_hex "$E2E_TMP/cap3.txt" | tail -n 1)" == "$ASSIGN_OFF" ]] ||
  fail "shutdown did not reach the new client: $(capture_hex "$E2E_TMP/cap3.txt")"
grep -q $'^gakki=monitor:input\r$' "$APP_INI" || fail "settings: $(cat -A "$APP_INI")"
echo "PASS"
