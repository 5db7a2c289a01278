#!/usr/bin/env bash
# Our own port: the last entry of "音源", "gs-od-editor (virtual output)",
# registers a port that jack_lsp shows and others connect to; a client
# connected to it receives what the program sends from then on.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp jack_connect Xvfb xdotool

one=$E2E_TMP/one.txt
synth=$E2E_TMP/synth.txt
own_port=gs-od-editor:out
start_app_on_capture_one "$one" "$1"

# The list: one, our own port.
pick_device 1 2
wait_capture "$one" 3
wait_for_port "$own_port" 10 || fail "jack_lsp does not show $own_port: $(jack_lsp)"
[[ -z "$(jack_lsp -c "$own_port" | tail -n +2)" ]] || fail "our port is connected to something already"

# The switch takes 1.7 s of classic waits: connect once it is over.
sleep 2
start_capture synth "$synth"
jack_connect "$own_port" synth:input || fail "could not connect $own_port to synth:input"
click_at DRIVE_RIGHT_ARROW
wait_capture "$synth" 1
app_stop_clean
expect_capture "$synth" "f0 41 10 42 12 40 03 04 31 08 f7
$ASSIGN_OFF"
expect_capture "$one" "$GS_RESET
$EFX_TYPE
b9 78 00"
echo PASS
