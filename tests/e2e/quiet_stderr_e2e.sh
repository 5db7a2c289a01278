#!/usr/bin/env bash
# Started where no JACK server runs, the program prints nothing: the MIDI
# libraries' search for a server ("Cannot connect to server socket",
# "jack server is not running", "JackShmReadWritePtr::~JackShmReadWritePtr
# - Init not done", RtMidi's warnings) goes to the program's own handler.
# The user closes the two boxes (no device; the port cannot be opened),
# then the session ends the program (SIGTERM).
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
require_tool Xvfb xdotool
# Under the sanitizers, the leak checker's list of the suppressions it used
# is the test build's own output, not the program's.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"

# A server name nothing runs under, on any machine.
export JACK_DEFAULT_SERVER=gsod-none-$$
# A desktop session has its runtime folder; without one Qt itself warns.
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb --no-repeat
app_install "$1"
app_start
box=$(wait_for_box 20)   # "ＭＩＤＩ音源がないのでこのソフトは利用できません"
dismiss_box "$box"
box=$(wait_for_box 20)   # the open failed: no device
dismiss_box "$box"
expect_no_box 1
app_stop_clean
[[ ! -s "$APP_LOG" ]] || fail "the program printed:
$(cat "$APP_LOG")"
echo "PASS"
