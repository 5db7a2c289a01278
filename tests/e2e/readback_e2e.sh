#!/usr/bin/env bash
# Reading the effect back (Ctrl+Shift+R) from a stand-in module whose out
# is the program's input (--input): a third client sets the module
# directly, and after the read the window holds what the module holds,
# while the program sent nothing but the requests: the whole effect block
# in one (the module answers it in three DT1s), then each part's assign.
# Twice: other OD1/OD2 values, controls and a part's assign; then another
# type (Hexa Chorus) and other assigns. Undo then brings the first read's
# sound back into the window and sends it.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/readback.sh"
require_tool jackd jack_midi_dump jack_lsp jack_connect Xvfb xdotool xclip

reads=$E2E_TMP/reads.txt
# The modules' own pacing: the reads take under a second, and fewer of
# JACK's cycles can go missing on the way. The module answers in DT1s of
# at most 12 bytes: the block in three.
start_program_on_module "$1" "$reads" $'[pacing]\r\nprofile=module\r\n\r\n' --reply-split 12
# The module's answers to one read: the block's three parts, 16 assigns.
ANSWERS=$((3 + 16))
STARTUP=$(dt1_lines '40 00 7F 00' '40 03 00 11 03')
expect_sound "$INITIAL_HEX"

# Reads with Ctrl+Shift+R; waits until the module answered $1 requests in
# all and the window shows the sound $2.
read_back() {
  local answered=$1 want=$2 since=$EPOCHREALTIME
  xdotool windowfocus --sync "$APP_WID"
  xdotool key ctrl+shift+r
  wait_module_count out "$answered" 20 "$since"
  wait_for_sound "$want" 5 "$since"
}

# --- OD1/OD2 with other drives, pans and controls; part 3 on. ----------------
PLAYED_1=('40 03 04 64' '40 03 09 10' '40 03 12 20' '40 03 14 70' '40 03 1B 01' '40 03 1C 60' '40 43 22 01')
set_module "${PLAYED_1[@]}"
READ_1=$(read_requests)
SOUND_1=$(dt1_lines '40 03 00 11 03' '40 03 03 00' '40 03 04 64' '40 03 05 01' '40 03 06 01' '40 03 08 01' \
  '40 03 09 10' '40 03 0A 03' '40 03 0B 01' '40 03 12 20' '40 03 13 60' '40 03 14 70' '40 03 15 54' \
  '40 03 16 7F' '40 03 17 28' '40 03 18 00' '40 03 19 00' '40 03 1B 01' '40 03 1C 60' '40 41 22 00' \
  '40 43 22 01')
read_back "$ANSWERS" "$SOUND_1"
expect_capture "$reads" "$READ_1"
expect_window_is_module

# --- Hexa Chorus, every parameter set; part 1 and 5 on, part 3 off. ---------
# The type message fills parameters 1-20 (the stand-in numbers them); the
# sends and controls stay.
PLAYED_2=('40 03 00 01 40' '40 03 03 10' '40 03 04 20' '40 03 05 60' '40 03 06 07' '40 03 07 50'
  '40 03 08 0C' '40 03 12 30' '40 03 13 44' '40 03 14 3A' '40 03 16 65' '40 41 22 01' '40 43 22 00'
  '40 45 22 01')
set_module "${PLAYED_2[@]}"
READ_2=$(read_requests)
SOUND_2=$(dt1_lines '40 03 00 01 40' '40 03 03 10' '40 03 04 20' '40 03 05 60' '40 03 06 07' '40 03 07 50' \
  '40 03 08 0C' '40 03 12 30' '40 03 13 44' '40 03 14 3A' '40 03 16 65' '40 03 17 28' '40 03 18 00' \
  '40 03 19 00' '40 03 1B 01' '40 03 1C 60' '40 41 22 01' '40 45 22 01')
read_back $((2 * ANSWERS)) "$SOUND_2"
expect_capture "$reads" "$READ_1
$READ_2"
expect_window_is_module

# --- Undo: the first read's sound, in the window and on the wire. ------------
# The type, what differs from what the module holds after it (its
# parameters' defaults; the sends and controls stay), the assigns that
# changed.
UNDO=$(dt1_lines '40 03 00 11 03' '40 03 04 64' '40 03 09 10' '40 03 12 20' '40 03 14 70' \
  '40 41 22 00' '40 43 22 01' '40 45 22 00')
since=$EPOCHREALTIME
xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+z
expect_capture "$reads" "$READ_1
$READ_2
$UNDO"
wait_for_sound "$SOUND_1" 5 "$since"
expect_window_is_module

# Quitting turns off part 1 and part 3, which has the effect.
app_stop_clean
QUIT=$(dt1_lines '40 41 22 00' '40 43 22 00')
expect_capture "$reads" "$READ_1
$READ_2
$UNDO
$QUIT"
# Everything the module took, in order: nothing else reached it.
standin_dump module "$E2E_TMP/module.dump"
expect_same_text "the messages the module received" "$STARTUP
$(dt1_lines "${PLAYED_1[@]}")
$READ_1
$(dt1_lines "${PLAYED_2[@]}")
$READ_2
$UNDO
$QUIT" "$(module_received_after 0)" "$(sed -n 2p "$reads.client")"
echo PASS
