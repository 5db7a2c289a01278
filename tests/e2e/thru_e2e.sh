#!/usr/bin/env bash
# MIDI thru while effect messages wait for their pacing: with part 3
# selected and Send All under way with the classic pacing (300 ms before
# each parameter), a keyboard plays notes and pitch bends on channel 1
# into the program's input. They reach the output on channel 3, in order,
# each within LATENCY_BOUND_US of leaving the keyboard, while the
# parameters keep their spacing. Prints the latencies.
#
# The server runs with 64-frame periods (1.33 ms): with JACK's usual 256
# (5.33 ms) one period alone would eat the bound. Stamps of jack_midi_play
# (sent) and jack_midi_stamp (captured) are CLOCK_MONOTONIC at the start
# of their cycles, so a message taken up and passed on in the next cycle
# shows one period late.
set -euo pipefail
export E2E_JACK_PERIOD=64
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/keyboard_input.sh"
require_tool jackd jack_lsp jack_midiseq Xvfb xdotool awk sort
require_test_tools

LATENCY_BOUND_US=5000
PERIOD_US=1334          # one period of 64 frames at 48 kHz: the stamps' granularity
PARAMETER_GAP_US=300000 # the classic pacing's wait before each parameter
PLAY_GAP_MS=30
# Channel 1 as played, then as it must come out on part 3's channel.
PLAYED=("90 3C 64" "E0 00 50" "90 40 64" "E0 7F 7F" "80 3C 40" "E0 00 40" "80 40 40")
THRU=("92 3C 64" "E2 00 50" "92 40 64" "E2 7F 7F" "82 3C 40" "E2 00 40" "82 40 40")

cap=$E2E_TMP/monitor.txt
played=$E2E_TMP/played.txt
start_jackd
start_stamp monitor "$cap"
start_idle_keyboard keyboard
start_xvfb --no-repeat
app_install "$1"
write_input_ini keyboard:out </dev/null
app_start
wait_for_stamps "$cap" 2 20 || fail "start-up sent nothing: $(stamped_hex "$cap")"
in_port=$(wait_for_input_port keyboard:out) || fail "the input did not open"
xdotool windowfocus --sync "$APP_WID"

# Part 1 -> 3, then Send All (Ctrl+R). The window takes its input in
# order, so once the first parameter of Send All is out, part 3 is
# selected and the paced part of Send All is under way.
click_at PART_UP
click_at PART_UP
start_count=$(grep -c . "$cap")
xdotool key ctrl+r
wait_for_stamped "$cap" "^[0-9]+ [0-9]+ F0 41 10 42 12 40 03 0[3-9A-F] " 10 ||
  fail "Send All sent no parameter: $(stamped_hex "$cap")"
midi_play --name keys --to "$in_port" --gap-ms "$PLAY_GAP_MS" "${PLAYED[@]}" >"$played" ||
  fail "the keyboard could not play"
# Send All ends with the tone selection of part 3, after every parameter.
wait_for_stamped "$cap" "^[0-9]+ [0-9]+ C2 00$" 20 || fail_unless_xrun "Send All did not end: $(stamped_hex "$cap")"
sleep 0.3
app_stop_clean

# The thru messages in order, nothing else on channel 3 but the tone
# selection, and no message on channel 1.
thru_lines=$(grep -E '^[0-9]+ [0-9]+ (92|82|E2) ' "$cap" || true)
got=$(sed -E 's/^[0-9]+ [0-9]+ //' <<<"$thru_lines")
want=$(printf '%s\n' "${THRU[@]}")
[[ "$got" == "$want" ]] || fail_unless_xrun "thru differs from the keyboard on channel 3:
$(diff -u <(echo "$want") <(echo "$got") | tail -n +3 || true)
captured: $(stamped_hex "$cap")"
# Around them, exactly what start-up, Send All and quitting send.
others=$(grep -Ev '^[0-9]+ [0-9]+ (92|82|E2) ' "$cap" | cut -d ' ' -f 3-)
want_others="${GS_RESET^^}
${EFX_TYPE^^}
${EFX_TYPE^^}
$(for p in 03:00 04:30 05:01 06:01 08:01 09:4C 0A:03 0B:01 12:00 13:60 14:7F 15:54 16:7F 17:28 18:00 19:00; do
  gs_dt1 40 03 "${p%:*}" "${p#*:}"; done)
${ASSIGN_OFF^^}
B2 0A 40
B2 20 04
B2 00 00
C2 00
${ASSIGN_OFF^^}"
[[ "$others" == "$want_others" ]] || fail_unless_xrun "the effect messages differ (- expected, + captured):
$(diff -u <(echo "$want_others") <(echo "$others") | tail -n +3 || true)"

# Latency of each: captured minus played, in microseconds.
latencies=$(paste -d ' ' <(awk '{ print $1 }' "$played") <(awk '{ print $1 }' <<<"$thru_lines") |
  awk '{ print $2 - $1 }')
read -r max median <<<"$(sort -n <<<"$latencies" | awk '{ v[NR] = $1 } END { print v[NR], v[int((NR + 1) / 2)] }')"
echo "thru latency over ${#PLAYED[@]} messages: max $max us, median $median us (all: $(tr '\n' ' ' <<<"$latencies"))"
while read -r latency; do
  ((latency >= 0)) || fail "a thru message came out before the keyboard played it: $latency us"
  ((latency <= LATENCY_BOUND_US)) || fail_unless_xrun "a thru message took $latency us"
done <<<"$latencies"

# The parameters of Send All keep the classic spacing, and the keyboard
# played while they went out: a parameter before the first note and one
# after the last.
params=$(tail -n +"$((start_count + 1))" "$cap" | grep -E '^[0-9]+ [0-9]+ F0 41 10 42 12 40 03 (0[3-9A-F]|1)' | awk '{ print $1 }')
n=$(grep -c . <<<"$params")
((n >= 10)) || fail "only $n parameters from Send All: $(stamped_hex "$cap")"
gap=$(awk 'NR > 1 { g = $1 - prev; if (min == "" || g < min) min = g } { prev = $1 } END { print min }' <<<"$params")
echo "Send All: $n parameters, closest gap between parameters $gap us"
((gap >= PARAMETER_GAP_US - PERIOD_US)) || fail "two parameters $gap us apart"
first_note=$(head -n 1 "$played" | awk '{ print $1 }')
last_note=$(tail -n 1 "$played" | awk '{ print $1 }')
(($(head -n 1 <<<"$params") < first_note && $(tail -n 1 <<<"$params") > last_note)) ||
  fail "the keyboard did not play while Send All was under way"
echo PASS
