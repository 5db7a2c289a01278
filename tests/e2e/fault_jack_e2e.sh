#!/usr/bin/env bash
# Faults of the MIDI server while the program runs: the JACK server dies
# (SIGKILL), then comes back; the receiving client vanishes, then comes
# back. The program must not crash or hang, must show at most one box
# for the gone port (a status line says the rest), and must resume on the
# restarted peer once the user picks the device again (auto-reconnect is
# off here; hotplug_e2e covers it on).
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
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
printf '[dev]\r\nauto_reconnect=0\r\n' >"$APP_INI"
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
# The program knows the port is gone: the sends fail without a box each
# (at most one, should a send beat the news).
shown=0
for round in 1 2 3; do
  click_at DRIVE_RIGHT_ARROW
  sleep 0.5
  box=$(boxes)
  if [[ -n "$box" ]]; then
    shown=$((shown + 1))
    ((shown <= 1)) || fail "a second box for the gone port"
    dismiss_box "$box"
  fi
  expect_responsive
done
expect_no_box 1
expect_responsive

# --- the server comes back: picking the device resumes ------------------------
start_jackd "$SERVER"
start_capture monitor "$E2E_TMP/cap2.txt"
# The list follows the new server's ports within 2 s: monitor, our own.
sleep 2
pick_device 0 2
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
sleep 2
pick_device 0 2
expect_capture "$E2E_TMP/cap3.txt" "$GS_RESET
$SWITCH_TAIL
$(drive_message 54)"

# --- SIGTERM ends the program cleanly ------------------------------------------
app_stop_clean
[[ "$(capture_hex "$E2E_TMP/cap3.txt" | tail -n 1)" == "$ASSIGN_OFF" ]] ||
  fail "shutdown did not reach the new client: $(capture_hex "$E2E_TMP/cap3.txt")"
grep -q $'^gakki=monitor:input\r$' "$APP_INI" || fail "settings: $(cat -A "$APP_INI")"
echo "PASS"
