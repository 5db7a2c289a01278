#!/usr/bin/env bash
# Patch files through the real file dialog: Save writes exactly the
# messages the program sends; opening a hand-made .syx, .mid and Muse
# text file each changes the window's sound (read back by "copy as hex")
# and sends what changed, through the paced queue.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd cmp

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

DRIVE_49='F0 41 10 42 12 40 03 04 31 08 F7'
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3

# Save: the type, sixteen parameters in address order, the assign.
file_dialog ctrl+s 'Save sound' "$E2E_TMP/saved.syx"
hex_to_file "$(sound_with '03 04' "$DRIVE_49")" "$E2E_TMP/want.syx"
expect_file_bytes "$E2E_TMP/want.syx" "$E2E_TMP/saved.syx"

# A .syx with the type shown: only what differs from the window goes out,
# with no type message (drive 49 goes back to the file's 48).
DRIVE_48='F0 41 10 42 12 40 03 04 30 09 F7'
AMP_3='F0 41 10 42 12 40 03 05 03 35 F7'
LEVEL_100='F0 41 10 42 12 40 03 16 64 43 F7'
hex_to_file "F0 41 10 42 12 40 03 00 11 03 29 F7 $AMP_3 $LEVEL_100 $ASSIGN_ON" "$E2E_TMP/hand.syx"
file_dialog ctrl+o 'Open sound' "$E2E_TMP/hand.syx"
expect_sound "$(sound_with '03 05' "$AMP_3" '03 16' "$LEVEL_100" '41 22' "${ASSIGN_ON^^}")"

# A format-0 MIDI file: a note (skipped) and one exclusive event setting
# "#OD2 Drive" to 10, without the type.
OD2_DRIVE_10='F0 41 10 42 12 40 03 09 0A 2A F7'
hex_to_file "4D 54 68 64 00 00 00 06 00 00 00 01 01 E0
             4D 54 72 6B 00 00 00 15
             00 90 3C 40
             00 F0 0A 41 10 42 12 40 03 09 0A 2A F7
             00 FF 2F 00" "$E2E_TMP/hand.mid"
file_dialog ctrl+o 'Open sound' "$E2E_TMP/hand.mid"
expect_sound "$(sound_with '03 05' "$AMP_3" '03 16' "$LEVEL_100" '41 22' "${ASSIGN_ON^^}" \
  '03 09' "$OD2_DRIVE_10")"

# Muse text as the export writes it: "OD1 Level" 10, and a member line
# that is a comment.
OD1_LEVEL_10='F0 41 10 42 12 40 03 13 0A 20 F7'
printf '%s\r\n' '*DATA"41,10,42,12(40,03,13,0A)"' '' ';*DATA"41,10,42,12(40,41,22,01)";A Member' \
  >"$E2E_TMP/hand.txt"
file_dialog ctrl+o 'Open sound' "$E2E_TMP/hand.txt"
expect_sound "$(sound_with '03 05' "$AMP_3" '03 16' "$LEVEL_100" '41 22' "${ASSIGN_ON^^}" \
  '03 09' "$OD2_DRIVE_10" '03 13' "$OD1_LEVEL_10")"

[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean

expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$DRIVE_49
$DRIVE_48
$AMP_3
$LEVEL_100
$ASSIGN_ON
$OD2_DRIVE_10
$OD1_LEVEL_10
$ASSIGN_OFF"
echo PASS
