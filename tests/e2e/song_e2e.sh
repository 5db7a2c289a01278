#!/usr/bin/env bash
# A song through the window: a three-track song with two effect points
# (the set-up at 1:1:000, "+OD1 Drive" 90 at 3:1:000, see song_file.py)
# opened with Ctrl+Shift+O. Choosing each point sends the module what
# differs; "+OD1 Drive" moved one step at the second point and Ctrl+S
# save the song: every event but that one is as it was, and that one
# holds the new value at its tick. Opened again after a fresh start, the
# two points hold their sounds as edited, and the module gets them again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/peers.sh"
source "$here/program.sh"
source "$here/window_input.sh"
source "$here/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd python3

# The points list: the panel at (820,8) right of the controls, its list
# from (0,83), under the list's header: the first and second rows.
FIRST_POINT=(900 116)
ASSIGN_PART_1='f0 41 10 42 12 40 41 22 01 5c f7'
DRIVE_90='f0 41 10 42 12 40 03 04 5a 5f f7'
DRIVE_91='f0 41 10 42 12 40 03 04 5b 5e f7'
DRIVE_48='f0 41 10 42 12 40 03 04 30 09 f7'
POINT_1_SOUND=$(sound_with '41 22' 'F0 41 10 42 12 40 41 22 01 5C F7')
POINT_2_SOUND=$(sound_with '41 22' 'F0 41 10 42 12 40 41 22 01 5C F7' '03 04' 'F0 41 10 42 12 40 03 04 5B 5E F7')

song=$E2E_TMP/ballad.mid
python3 "$here/song_file.py" write "$song"
original=$(python3 "$here/song_file.py" events "$song")

# Waits up to 10 s for the main window's title to be $1.
wait_for_title() {
  local i title=""
  for ((i = 0; i < 100; i++)); do
    title=$(xdotool getwindowname "$APP_WID" 2>/dev/null || true)
    [[ "$title" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the window's title is '$title', not '$1'"
}

# Opens the song, then chooses its second point: a click on the first
# row gives the list the keyboard, Down goes to the next row.
open_and_choose_second_point() {
  file_dialog ctrl+shift+o 'Open song' "$song"
  wait_for_title "ballad.mid - OD1/OD2"
  expect_sound "$POINT_1_SOUND"
  click_at FIRST_POINT
  xdotool key Down
}

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"
open_and_choose_second_point
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_PART_1
$DRIVE_90"

click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 5
wait_for_title "ballad.mid* - OD1/OD2"
xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+s
wait_for_title "ballad.mid - OD1/OD2"
[[ -z "$(boxes)" ]] || fail "unexpected message box"
# The quit switches the effect off for the part that had it.
app_stop_clean
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_PART_1
$DRIVE_90
$DRIVE_91
$ASSIGN_OFF"

saved=$(python3 "$here/song_file.py" events "$song")
expected=${original/"2 3840 F0 41 10 42 12 40 03 04 5A 5F F7"/"2 3840 F0 41 10 42 12 40 03 04 5B 5E F7"}
[[ "$saved" == "$expected" ]] || fail "the saved song's events differ (- expected, + saved):
$(diff -u <(echo "$expected") <(echo "$saved") | tail -n +3)"

# The start sends the sound shown at the quit, the second point's; the
# song's first point then takes "+OD1 Drive" back to its default.
app_start
wait_capture "$cap" 9
xdotool windowfocus --sync "$APP_WID"
open_and_choose_second_point
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_PART_1
$DRIVE_90
$DRIVE_91
$ASSIGN_OFF
$GS_RESET
$EFX_TYPE
$DRIVE_91
$ASSIGN_PART_1
$DRIVE_48
$DRIVE_91"
expect_sound "$POINT_2_SOUND"
app_stop_clean
echo PASS
