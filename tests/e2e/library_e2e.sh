#!/usr/bin/env bash
# The sound library through the window: the panel shown by Ctrl+L, the
# shown sound added under a name typed into the add dialog (the file holds
# exactly what Save writes), the window changed by a slider click, then
# the entry double-clicked: the wire gets the file's sound (the type, then
# what differs from its defaults) and the window shows it again.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd cmp

# The library lives in the user's data folder: a private one here.
export XDG_DATA_HOME=$E2E_TMP/data
library=$XDG_DATA_HOME/gs-od-editor/library
NAME='Crunch 49'

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

DRIVE_49='F0 41 10 42 12 40 03 04 31 08 F7'
DRIVE_48='F0 41 10 42 12 40 03 04 30 09 F7'
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3

# The panel widens the window to make room for itself.
read -r _ _ width _ < <(window_geometry)
xdotool key ctrl+l
for ((i = 0; i < 50; i++)); do
  read -r _ _ wider _ < <(window_geometry)
  ((wider > width)) && break
  sleep 0.1
done
((wider > width)) || fail "Ctrl+L did not widen the window ($width px)"
[[ ! -e "$library" ]] || fail "the library folder was made before anything was added"

# Add: the name typed into the dialog.
click_at LIBRARY_ADD
dialog=$(wait_for_window '^Add to library$' 10) || fail "no add dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 15 "$NAME"
xdotool key Return
for ((i = 0; i < 50; i++)); do
  [[ -f "$library/$NAME.syx" ]] && break
  sleep 0.1
done
[[ -f "$library/$NAME.syx" ]] || fail "no '$NAME.syx' in the library: $(ls -la "$library" 2>&1)"
hex_to_file "$(sound_with '03 04' "$DRIVE_49")" "$E2E_TMP/want.syx"
cmp "$E2E_TMP/want.syx" "$library/$NAME.syx" ||
  fail "the library's file differs from what Save writes: $(xxd "$library/$NAME.syx")"

click_at DRIVE_LEFT_ARROW
wait_capture "$cap" 4
expect_sound "$INITIAL_HEX"

# The entry, double-clicked, opens as File > Open would.
xdotool mousemove --window "$APP_WID" "${LIBRARY_FIRST_ENTRY[@]}" click --repeat 2 --delay 80 1
expect_sound "$(sound_with '03 04' "$DRIVE_49")"

[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean

# Opening sends only what differs from the sound shown: the drive.
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$DRIVE_49
$DRIVE_48
$DRIVE_49
$ASSIGN_OFF"
echo PASS
