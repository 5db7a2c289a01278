#!/usr/bin/env bash
# The input and a learned knob from the settings file: a file naming the
# keyboard's port as the input and binding CC 74 to "+OD1 Drive" starts
# with that input open, and the keyboard's CC 74 moves the drive (its DT1
# on the wire, the knob not); quitting saves both lines as they were.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/keyboard_input.sh"
require_tool jackd jack_lsp Xvfb xdotool
require_test_tools

INPUT_LINE=input=keyboard:out
LEARN_LINE=1103.04=ch1\ cc74

cap=$E2E_TMP/monitor.txt
start_jackd
start_stamp monitor "$cap"
start_xvfb --no-repeat
app_install "$1"
write_input_ini keyboard:out <<EOF
[learn]
$LEARN_LINE
EOF

# The keyboard waits for the program to listen, then turns the knob up.
# (Any connection starts it: only its port's registration is awaited.)
"$GSOD_TEST_TOOLS/jack_midi_play" --name keyboard --timeout-ms 60000 "B0 4A 7F" >"$E2E_TMP/played.txt" 2>"$E2E_TMP/played.err" &
keyboard_pid=$!
e2e_track_pid "$keyboard_pid"
wait_for_port keyboard:out || fail "the keyboard did not start: $(cat "$E2E_TMP/played.err")"
app_start
wait_for_stamps "$cap" 2 20 || fail "start-up sent nothing: $(stamped_hex "$cap")"
wait "$keyboard_pid" || fail "the keyboard could not play: $(cat "$E2E_TMP/played.err")"
_e2e_untrack "$keyboard_pid"
want=$(drive_dt1 7F)
wait_for_stamped "$cap" " $want$" 10 || fail_unless_xrun "the knob did not move the drive: $(stamped_hex "$cap")"
sleep 0.3
app_stop_clean

if grep -q '^[0-9]* [0-9]* B. 4A ' "$cap"; then fail "the knob went to the output: $(stamped_hex "$cap")"; fi
[[ "$(sed -n 3p "$cap" | cut -d ' ' -f 3-)" == "$want" ]] ||
  fail "the drive was not the first message after start-up: $(stamped_hex "$cap")"
saved=$(tr -d '\r' <"$APP_INI")
grep -Fxq "$INPUT_LINE" <<<"$saved" || fail "the saved file lost '$INPUT_LINE':
$saved"
grep -Fxq "$LEARN_LINE" <<<"$saved" || fail "the saved file lost '$LEARN_LINE':
$saved"
echo PASS
