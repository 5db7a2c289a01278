#!/usr/bin/env bash
# Play keys and tone selection with real X input: each first press of a
# play key sends the tone selection and its Note On, its release one Note
# Off; any other key (Shift, the arrows and Tab that move sliders while a
# note is held) ends no note; the program and bank arrows send the
# selection with the new numbers. Then, with keyboard auto-repeat on, a
# held key still starts one note and ends it once.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xset

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# Each step waits for its messages, so the order on the wire is the
# order of the input.
n=2
step() {  # step NEW-MESSAGES COMMAND [ARGS...]
  local more=$1
  shift
  "$@"
  n=$((n + more))
  wait_capture "$cap" "$n"
}
step 5 xdotool keydown a
step 1 xdotool keyup a
step 5 xdotool keydown w
step 1 xdotool keyup w
step 5 xdotool keydown k
step 1 xdotool keyup k
xdotool keydown shift
xdotool keyup shift
step 4 click_at PROGRAM_UP
step 4 click_at BANK_UP
# E held while "+OD1 Drive" moves by a click and by Left, then Tab: the
# note sounds on until E's own release ends it, once.
step 5 xdotool keydown e
step 1 click_at DRIVE_RIGHT_ARROW
step 1 xdotool key Left
xdotool key Tab
step 1 xdotool keyup e
step 5 xdotool keydown a
step 1 xdotool keyup a

no_repeat="$GS_RESET
$EFX_TYPE
$(tone_selection 1 0)
90 30 64
80 30 7f
$(tone_selection 1 0)
90 31 64
80 31 7f
$(tone_selection 1 0)
90 3c 64
80 3c 7f
$(tone_selection 2 0)
$(tone_selection 2 1)
$(tone_selection 2 1)
90 33 64
f0 41 10 42 12 40 03 04 31 08 f7
f0 41 10 42 12 40 03 04 30 09 f7
80 33 7f
$(tone_selection 2 1)
90 30 64
80 30 7f"
expect_capture "$cap" "$no_repeat"

# Auto-repeat on (the X server's default: 660 ms delay, 25 a second), so
# a 1.5 s hold gives about twenty release+press pairs of 'd'.
xset r on
xset q | grep -q 'auto repeat:  on' || fail "auto-repeat did not turn on: $(xset q)"
xdotool keydown d
sleep 1.5
xdotool keyup d
n=$((n + 6))
wait_capture "$cap" "$n"
app_stop_clean
ons=$(capture_hex "$cap" | grep -c '^90 34 ' || true)
((ons == 1)) || fail "holding 'd' started its note $ons times: auto-repeat was taken for new presses"

expect_capture "$cap" "$no_repeat
$(tone_selection 2 1)
90 34 64
80 34 7f
$ASSIGN_OFF"
echo PASS
