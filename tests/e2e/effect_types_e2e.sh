#!/usr/bin/env bash
# Another effect type through the window: Hexa Chorus chosen in the type
# list, its first parameter moved on the page built for it, the sound
# saved; then OD1/OD2 chosen and the file opened: the wire and the window
# return to Hexa Chorus with that value.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# Opens the type list and picks the first type whose name starts with $1;
# the list's own window takes the typed letters.
choose_type() {
  click_at TYPE_LIST
  sleep 0.5
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.3
}

HEXA_TYPE='f0 41 10 42 12 40 03 00 01 40 7c f7'
# "Pre Dly" one step up from its default 24 (18h).
PRE_DELAY_25='f0 41 10 42 12 40 03 03 19 21 f7'

choose_type Hexa
wait_capture "$cap" 3
click_at PAGE_FIRST_SLIDER_RIGHT
wait_capture "$cap" 4
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$HEXA_TYPE
$PRE_DELAY_25"

file_dialog ctrl+s 'Save sound' "$E2E_TMP/hexa.syx"
wait_for_file "$E2E_TMP/hexa.syx"
saved=$(xxd -p -c 1000 "$E2E_TMP/hexa.syx" | tr -d '\n')
[[ "$saved" == "${HEXA_TYPE// /}"* && "$saved" == *"${PRE_DELAY_25// /}"* ]] ||
  fail "the saved file is not Hexa Chorus with Pre Dly 25: $saved"
hexa_sound=$(sound_hex)

choose_type OD1
wait_capture "$cap" 5
[[ "$(sound_hex)" == "$INITIAL_HEX" ]] || fail "OD1/OD2 did not come back at its defaults: $(sound_hex)"

file_dialog ctrl+o 'Open sound' "$E2E_TMP/hexa.syx"
expect_sound "$hexa_sound"
[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean

# Opening a file of another type sends the type and what differs from
# its defaults; the assigns are as they were, so none goes out.
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$HEXA_TYPE
$PRE_DELAY_25
$EFX_TYPE
$HEXA_TYPE
$PRE_DELAY_25
$ASSIGN_OFF"
echo PASS
