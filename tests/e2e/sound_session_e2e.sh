#!/usr/bin/env bash
# The sound outlives the program: the first run changes both A/B slots
# and ends; the settings file gets an [effect] section (format 2: with
# the type, the assigned parts and the controllers) after the old ones;
# B starts as a copy of A and is then changed;
# the second start sends the saved values right after the effect type,
# and the A/B switch brings back the other slot.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip

cap1=$E2E_TMP/first.txt
start_monitored_app "$cap1" "$1"
first_capture=$E2E_LAST_PID
click_at DRIVE_RIGHT_ARROW      # A: drive 49
wait_capture "$cap1" 3
click_at TOGGLE_CENTER          # A: assign on
wait_capture "$cap1" 4
xdotool key ctrl+b              # B, never used: a copy of A, nothing sent
click_at DRIVE_LEFT_ARROW       # B: drive 48
wait_capture "$cap1" 5
click_at DRIVE_LEFT_ARROW       # B: drive 47
wait_capture "$cap1" 6
click_at TOGGLE_CENTER          # B: assign off
wait_capture "$cap1" 7
app_stop_clean

grep -q '^\[effect\]' "$APP_INI" || fail "no [effect] section: $(cat "$APP_INI")"
want_section=$(printf '%s\r\n' '[effect]' \
  'values=0,47,1,1,0,96,1,76,3,1,127,84,127,40,0,0' 'assign=0' 'active_slot=B' \
  'other_slot=0,49,1,1,0,96,1,76,3,1,127,84,127,40,0,0,1' 'format=2' 'type=11 03' 'parts=-' \
  'controls=0,64,0,64,1' 'other_type=11 03' 'other_parts=1' 'other_controls=0,64,0,64,1' 'other_used=1' '')
got_section=$(sed -n '/^\[effect\]/,$p' "$APP_INI")
[[ "$got_section" == "$want_section" ]] || fail "[effect] section differs: $(cat -A "$APP_INI")"
head -n 1 "$APP_INI" | grep -q '^\[window\]' || fail "the old sections no longer come first"

# The same port name again, so the saved device is found.
cap2=$E2E_TMP/second.txt
stop_capture monitor "$first_capture"
start_capture monitor "$cap2"
app_start
wait_capture "$cap2" 3 20
xdotool windowfocus --sync "$APP_WID"
expect_sound "$(sound_with '03 04' 'F0 41 10 42 12 40 03 04 2F 0A F7')"
xdotool key ctrl+b
wait_capture "$cap2" 5
expect_sound "$(sound_with '03 04' 'F0 41 10 42 12 40 03 04 31 08 F7' '41 22' "${ASSIGN_ON^^}")"
app_stop_clean

expect_capture "$cap2" "$GS_RESET
$EFX_TYPE
f0 41 10 42 12 40 03 04 2f 0a f7
f0 41 10 42 12 40 03 04 31 08 f7
$ASSIGN_ON
$ASSIGN_OFF"
echo PASS
