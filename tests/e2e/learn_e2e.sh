#!/usr/bin/env bash
# MIDI learn by real input: "+OD1 Drive"'s context menu, "Learn
# controller", one CC 74 from a keyboard binds it; then a sweep of CC 74
# from 0 to 127 drives the slider under the module pacing: the wire ends
# with the DT1 of the sweep's last value, no two exclusive messages
# closer than 40 ms, and the knob itself never reaches the output.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/keyboard_input.sh"
require_tool jackd jack_lsp jack_midiseq Xvfb xdotool awk
require_test_tools

MIN_GAP_US=40000     # the module profile: 40 ms between exclusive messages
PERIOD_US=5334       # one period of 256 frames at 48 kHz: the stamps' granularity
SWEEP_GAP_MS=2
DRIVE_MIDDLE=(136 144)  # "+OD1 Drive" between its arrows (window_input.sh)
KNOB=4A                 # CC 74

cap=$E2E_TMP/monitor.txt
start_jackd
start_stamp monitor "$cap"
start_idle_keyboard keyboard
start_xvfb --no-repeat
app_install "$1"
write_input_ini keyboard:out <<'EOF'
[pacing]
profile=module
EOF
app_start
wait_for_stamps "$cap" 2 20 || fail "start-up sent nothing: $(stamped_hex "$cap")"
in_port=$(wait_for_input_port keyboard:out) || fail "the input did not open"

# The slider's menu; its first entry is "Learn controller" (enabled only
# with an input open). Once the menu is gone, the program waits for a knob.
xdotool mousemove --window "$APP_WID" "${DRIVE_MIDDLE[@]}" click 3
menu=$(wait_for_popup 5) || fail "no context menu on +OD1 Drive"
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove --window "$menu" $((WIDTH / 2)) $((HEIGHT / 4)) click 1
_window_gone_within "$menu" 50 || fail "the context menu stayed open"
before=$(grep -c . "$cap")
midi_play --name keys --to "$in_port" "B0 $KNOB 40" >/dev/null || fail "the keyboard could not play"

sweep=()
for ((v = 0; v < 128; v++)); do sweep+=("$(printf 'B0 %s %02X' "$KNOB" "$v")"); done
midi_play --name keys --to "$in_port" --gap-ms "$SWEEP_GAP_MS" "${sweep[@]}" >"$E2E_TMP/sweep.txt" ||
  fail "the keyboard could not play the sweep"
last=$(drive_dt1 7F)
wait_for_stamped "$cap" " $last$" 10 || fail_unless_xrun "the sweep's end did not reach the module: $(stamped_hex "$cap")"
# Nothing marks the end: a late extra can only show within a moment.
sleep 0.5
after=$(tail -n +"$((before + 1))" "$cap")
app_stop_clean

if grep -q "^[0-9]* [0-9]* B. $KNOB " "$cap"; then fail "the knob went to the output: $(stamped_hex "$cap")"; fi
[[ "$(tail -n 1 <<<"$after" | cut -d ' ' -f 3-)" == "$last" ]] ||
  fail "the wire does not end with $last: $(cut -d ' ' -f 3- <<<"$after")"
# Only drive messages, their values rising through the sweep.
bad=$(cut -d ' ' -f 3- <<<"$after" | grep -v '^F0 41 10 42 12 40 03 04 ' || true)
[[ -z "$bad" ]] || fail "more than the drive went out: $bad"
while read -r message; do
  [[ "$message" == "$(drive_dt1 "$(cut -d ' ' -f 9 <<<"$message")")" ]] || fail "a bad checksum: $message"
done < <(cut -d ' ' -f 3- <<<"$after")
values=$(cut -d ' ' -f 11 <<<"$after")
LC_ALL=C sort -c <<<"$values" || fail "the drive went back during the sweep: $(tr '\n' ' ' <<<"$values")"
n=$(grep -c . <<<"$after")
gap=$(awk 'NR > 1 { g = $1 - prev; if (min == "" || g < min) min = g } { prev = $1 } END { print min }' <<<"$after")
echo "learned CC 74 on +OD1 Drive; sweep of 128 values -> $n DT1 messages, closest gap $gap us"
((n >= 2)) || fail "the sweep came out as $n message"
# A missed cycle holds messages back and lets two out close together.
((gap >= MIN_GAP_US - PERIOD_US)) || fail_unless_xrun "two exclusive messages $gap us apart"
echo PASS
