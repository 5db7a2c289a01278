#!/usr/bin/env bash
# The saved port is missing at start-up: another port stands in, and
# quitting leaves the settings file naming the saved one. Started again,
# the program moves to the saved port as soon as it appears, with the
# switch sequence, and without a box.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

stand_in=$E2E_TMP/stand-in.txt
module=$E2E_TMP/module.txt
start_jackd
start_capture stand-in "$stand_in"
start_xvfb --no-repeat
app_install "$1"
printf '[dev]\r\ndev_num=1\r\ngakki=SC-8850:input\r\nmap=4\r\n\r\n' >"$APP_INI"

saved_device() { grep -a '^gakki=' "$APP_INI" | tr -d '\r'; }

# Run 1: the stand-in gets the start-up; the file still names SC-8850.
app_start
wait_capture "$stand_in" 2
expect_no_box 0.5
app_stop_clean
[[ "$(saved_device)" == "gakki=SC-8850:input" ]] || fail "the stand-in replaced the saved port: $(saved_device)"

# Run 2: SC-8850 appears while the program runs; it moves there at once.
app_start
wait_capture "$stand_in" 5
start_capture SC-8850 "$module"
wait_capture "$module" 4 20
expect_no_box 0.5
app_stop_clean
[[ "$(saved_device)" == "gakki=SC-8850:input" ]] || fail "saved after the move: $(saved_device)"
# The switch sequence: the reset, the type, part 1's assign, the tone, and
# at quit the assign off.
expect_capture "$module" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF
$(tone_selection 1 0)
$ASSIGN_OFF"
echo PASS
