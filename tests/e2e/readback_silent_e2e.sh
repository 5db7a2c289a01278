#!/usr/bin/env bash
# A module that does not answer (the stand-in, --silent): a read sends the
# block's request, then the type's alone and nothing more; once the wait
# for its reply is over, one box shows, and after it the window holds the
# sound it held before.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/readback.sh"
require_tool jackd jack_midi_dump jack_lsp jack_connect Xvfb xdotool xclip

reads=$E2E_TMP/reads.txt
start_program_on_module "$1" "$reads" "" --silent
# A sound of the user's own: "+OD1 Drive" one step up.
DRIVE_49='F0 41 10 42 12 40 03 04 31 08 F7'
click_at DRIVE_RIGHT_ARROW
wait_capture "$reads" 1
BEFORE=$(sound_with '03 04' "$DRIVE_49")
expect_sound "$BEFORE"

xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+shift+r
# One box: "No reply from the module at 40 03 00. Is its MIDI OUT
# connected to module:out?" Here Ctrl+C copies nothing from a box and its
# label takes no selection, so the wording is EditorReadBack_test's to hold.
box=$(wait_for_box 10)
dismiss_box "$box"
expect_no_box 0.5
expect_sound "$BEFORE"
expect_capture "$reads" "$DRIVE_49
$BLOCK_REQUEST
$TYPE_REQUEST"
app_stop_clean
expect_capture "$reads" "$DRIVE_49
$BLOCK_REQUEST
$TYPE_REQUEST
$ASSIGN_OFF"
echo PASS
