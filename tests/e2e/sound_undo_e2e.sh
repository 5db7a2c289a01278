#!/usr/bin/env bash
# Undo, redo and A/B with real clicks and keys: three changes, then two
# undos put the earlier values on the wire; redo sends the undone value
# again; the first A/B switch copies A into B and sends nothing, later
# ones send only what differs between the slots. The
# Ctrl shortcuts play no note.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

DRIVE_48='f0 41 10 42 12 40 03 04 30 09 f7'
DRIVE_49='f0 41 10 42 12 40 03 04 31 08 f7'
DRIVE_50='f0 41 10 42 12 40 03 04 32 07 f7'

# One key at a time, each waiting for its message.
key_and_wait() {
  xdotool windowfocus --sync "$APP_WID"
  xdotool key "$1"
  wait_capture "$cap" "$2"
}

click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 4
click_at TOGGLE_CENTER
wait_capture "$cap" 5
key_and_wait ctrl+z 6         # assign off
key_and_wait ctrl+z 7         # drive back to 49
key_and_wait ctrl+shift+z 8   # drive 50 again
xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+b            # slot B, never used: a copy of A, nothing sent
click_at DRIVE_LEFT_ARROW     # B: drive 49
wait_capture "$cap" 9
click_at DRIVE_LEFT_ARROW     # B: drive 48
wait_capture "$cap" 10
key_and_wait ctrl+b 11        # slot A: drive 50
expect_sound "$(sound_with '03 04' 'F0 41 10 42 12 40 03 04 32 07 F7')"
app_stop_clean

# Exactly these: no note from any shortcut.
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
$DRIVE_49
$DRIVE_50
$ASSIGN_ON
$ASSIGN_OFF
$DRIVE_49
$DRIVE_50
$DRIVE_49
$DRIVE_48
$DRIVE_50
$ASSIGN_OFF"
echo PASS
