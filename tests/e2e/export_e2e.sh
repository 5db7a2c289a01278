#!/usr/bin/env bash
# "ToMuse" with a real click puts the 34 lines of Muse text (CR LF each)
# on the X clipboard, read back by another client while the program
# runs, and sends nothing. A second export after a slider step replaces
# the text and shows the new value.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip cmp

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# The export for the given "+OD1 Drive" value ($1, two hex digits), the
# other sliders at their start positions.
muse_text() {
  local line
  for line in \
    '*DATA"41,10,42,12(40,03,00,11,03)"' \
    '*DATA"41,10,42,12(40,03,03,00)"' \
    "*DATA\"41,10,42,12(40,03,04,$1)\"" \
    '*DATA"41,10,42,12(40,03,05,01)"' \
    '*DATA"41,10,42,12(40,03,06,01)"' \
    '*DATA"41,10,42,12(40,03,12,00)"' \
    '*DATA"41,10,42,12(40,03,13,60)"' \
    '*DATA"41,10,42,12(40,03,08,01)"' \
    '*DATA"41,10,42,12(40,03,09,4C)"' \
    '*DATA"41,10,42,12(40,03,0A,03)"' \
    '*DATA"41,10,42,12(40,03,0B,01)"' \
    '*DATA"41,10,42,12(40,03,14,7F)"' \
    '*DATA"41,10,42,12(40,03,15,54)"' \
    '*DATA"41,10,42,12(40,03,16,7F)"' \
    '*DATA"41,10,42,12(40,03,17,28)"' \
    '*DATA"41,10,42,12(40,03,18,00)"' \
    '*DATA"41,10,42,12(40,03,19,00)"' \
    '' \
    ';*DATA"41,10,42,12(40,41,22,01)";A Member' \
    ';*DATA"41,10,42,12(40,42,22,01)";B Member' \
    ';*DATA"41,10,42,12(40,43,22,01)";C Member' \
    ';*DATA"41,10,42,12(40,44,22,01)";D Member' \
    ';*DATA"41,10,42,12(40,45,22,01)";E Member' \
    ';*DATA"41,10,42,12(40,46,22,01)";F Member' \
    ';*DATA"41,10,42,12(40,47,22,01)";G Member' \
    ';*DATA"41,10,42,12(40,48,22,01)";H Member' \
    ';*DATA"41,10,42,12(40,49,22,01)";I Member' \
    ';*DATA"41,10,42,12(40,4A,22,01)";J Member' \
    ';*DATA"41,10,42,12(40,4B,22,01)";K Member' \
    ';*DATA"41,10,42,12(40,4C,22,01)";L Member' \
    ';*DATA"41,10,42,12(40,4D,22,01)";M Member' \
    ';*DATA"41,10,42,12(40,4E,22,01)";N Member' \
    ';*DATA"41,10,42,12(40,4F,22,01)";O Member' \
    ';*DATA"41,10,42,12(40,40,22,01)";Z Member'; do
    printf '%s\r\n' "$line"
  done
}

# Clicks "ToMuse" and waits until the clipboard holds the expected text
# ($1: a file); fails with a dump of what it holds.
export_and_expect() {
  local want=$1 got=$E2E_TMP/clipboard.txt i
  click_at TOMUSE_CENTER
  for ((i = 0; i < 50; i++)); do
    timeout 5 xclip -o -selection clipboard -t text/plain >"$got" 2>/dev/null || true
    cmp -s "$want" "$got" && return 0
    sleep 0.1
  done
  fail "clipboard differs from the export (- expected, + clipboard):
$(diff -u <(cat -A "$want") <(cat -A "$got") | tail -n +3)"
}

muse_text 30 >"$E2E_TMP/want1.txt"
export_and_expect "$E2E_TMP/want1.txt"
# The clipboard starts empty here, so a match can only come from the click.

click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3
muse_text 31 >"$E2E_TMP/want2.txt"
export_and_expect "$E2E_TMP/want2.txt"
# Long enough for a send to show (sliders wait 300 ms).
sleep 0.5
app_stop_clean

# Start-up, the slider step and shutdown; nothing for either export.
expect_capture "$cap" "$GS_RESET
$EFX_TYPE
f0 41 10 42 12 40 03 04 31 08 f7
$ASSIGN_OFF"
echo PASS
