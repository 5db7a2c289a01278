#!/usr/bin/env bash
# Attaching with the input named in the settings file (reset_on_start=0,
# input=module:out): start-up sends the module nothing but the requests
# of a read (no GS reset), and the window shows what the module holds.
# Quitting keeps the input in the file; started again, the program reads
# the module again and listens to the same input: a note played into its
# input port shows in the monitor as an incoming line, and the input list
# shows the input.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/readback.sh"
require_tool jackd jack_lsp Xvfb xdotool xclip import

start_module_and_install "$1"
position=$("$APP_BIN" --list-devices | grep -nx "$MODULE_IN" | cut -d: -f1) ||
  fail "--list-devices does not list $MODULE_IN"
# The modules' own pacing keeps the reads short: fewer of JACK's cycles
# can go missing on the way.
printf '%s\r\n' '[dev]' "dev_num=$((position - 1))" "gakki=$MODULE_IN" 'map=4' 'reset_on_start=0' \
  "input=$MODULE_OUT" '' '[pacing]' 'profile=module' '' >"$APP_INI"

# What the module runs before the program starts: OD1/OD2 with other
# values, the controls of source 2, parts 1 and 10 on.
set_module '40 03 00 11 03' '40 03 03 01' '40 03 04 50' '40 03 0A 00' '40 03 12 10' '40 03 14 6F' \
  '40 03 16 70' '40 03 17 20' '40 03 1D 05' '40 03 1E 20' '40 41 22 01' '40 40 22 01'
SETTINGS=('40 03 00 11 03' '40 03 03 01' '40 03 04 50' '40 03 05 01' '40 03 06 01' '40 03 08 01' '40 03 09 4C'
  '40 03 0A 00' '40 03 0B 01' '40 03 12 10' '40 03 13 60' '40 03 14 6F' '40 03 15 54' '40 03 16 70'
  '40 03 17 20' '40 03 18 00' '40 03 19 00' '40 03 1D 05' '40 03 1E 20')
READ=$(read_requests)
# The module's answers to one read: the block in one DT1, 16 assigns.
ANSWERS=$((1 + 16))

# Starts the program, waits until its start-up read is answered (the
# module's answers $1 in all) and the window shows the sound $2, then a
# moment for anything more to come. RUN_SINCE: the time it started.
RUN_SINCE=""
start_and_read() {
  local answered=$1 want=$2
  RUN_SINCE=$EPOCHREALTIME
  app_start
  wait_module_count out "$answered" 20 "$RUN_SINCE"
  wait_for_sound "$want" 5 "$RUN_SINCE"
  sleep 0.3
}

# --- Run 1: the read instead of the reset. -----------------------------------
mark=$(module_count in)
start_and_read "$ANSWERS" "$(dt1_lines "${SETTINGS[@]}" '40 41 22 01' '40 40 22 01')"
expect_same_text "what start-up sent the module" "$READ" "$(module_received_after "$mark")" "$RUN_SINCE"
expect_window_is_module
app_stop_clean
# Quitting turns off part 1 and part 10, which has the effect.
wait_module_count in $((mark + ANSWERS + 2)) 5 "$RUN_SINCE"
expect_same_text "what run 1 sent the module" "$READ
$(dt1_lines '40 41 22 00' '40 40 22 00')" "$(module_received_after "$mark")" "$RUN_SINCE"
[[ "$(saved_value input)" == "$MODULE_OUT" ]] || fail "the saved input after run 1: $(cat "$APP_INI")"
[[ "$(saved_value reset_on_start)" == 0 ]] || fail "reset_on_start after run 1: $(cat "$APP_INI")"

# --- Run 2: the same input again, read and listened to. ----------------------
mark=$(module_count in)
start_and_read $((2 * ANSWERS)) "$(dt1_lines "${SETTINGS[@]}" '40 41 22 00')"
expect_same_text "what run 2's start-up sent the module" "$READ" "$(module_received_after "$mark")" \
  "$RUN_SINCE"
wait_listening
since=$EPOCHREALTIME
midi_play --name keyboard --to "$APP_IN" "90 3C 64" "80 3C 40" >/dev/null || fail "the player failed"
NOTE_LINE='IN  90 3C 64  Note on 60 vel 100'
shown=""
for ((i = 0; i < 25; i++)); do
  click_at MONITOR_COPY
  shown=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | sed -E 's/^ *[0-9]+ ms  //' || true)
  grep -Fxq "$NOTE_LINE" <<<"$shown" && break
  sleep 0.2
done
grep -Fxq "$NOTE_LINE" <<<"$shown" ||
  expect_same_text "the monitor's incoming note" "$NOTE_LINE" "$(grep '^IN ' <<<"$shown" | tail -n 3)" "$since"
# The list shows the saved input: picking that again changes no pixel of
# the list, picking "none" does (each shot with the list focused).
pick_input
at_start=$(input_list_pixels)
pick_input none
with_none=$(input_list_pixels)
for ((i = 0; i < 100; i++)); do listening || break; sleep 0.1; done
listening && fail "the program still listens to $MODULE_OUT with none chosen"
pick_input "$MODULE_OUT"
[[ "$(input_list_pixels)" == "$at_start" ]] || fail "the input list did not show $MODULE_OUT at start-up"
[[ "$with_none" != "$at_start" ]] || fail "the input list looks the same with none chosen"
wait_listening
app_stop_clean
# The read went out; the note came through on part 1's channel (thru), and
# picking "none" ended what thru had used; at quit, part 1's assign.
wait_module_count in $((mark + ANSWERS + 3 + 1)) 5 "$RUN_SINCE"
expect_same_text "what run 2 sent the module" "$READ
90 3C 64
80 3C 40
B0 7B 00
$(dt1_lines '40 41 22 00')" "$(module_received_after "$mark")" "$RUN_SINCE"
[[ "$(saved_value input)" == "$MODULE_OUT" ]] || fail "the saved input after run 2: $(cat "$APP_INI")"
echo PASS
