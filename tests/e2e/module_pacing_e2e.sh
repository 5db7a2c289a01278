#!/usr/bin/env bash
# The module pacing with a held arrow of "+OD1 Drive": every step the
# scroll bar makes reaches the module, no two DT1 messages closer than
# 40 ms, and the last value follows the release at once. Prints the
# figures: messages, updates per second, closest gap, release to last.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool awk

HOLD_S=2
RATE=48000            # start_jackd's sample rate: capture stamps are frames
PERIOD_MS=5.34        # one period of 256 frames: the stamps' granularity
MIN_GAP_MS=40
MIN_RATE=18           # the scroll bar repeats every 50 ms: 20 a second
MAX_RELEASE_MS=200    # the classic pacing alone would take 300 ms

cap=$E2E_TMP/monitor.txt
start_monitor_and_install "$cap" "$1"
printf '[pacing]\r\nprofile=module\r\n' >"$APP_INI"
app_start
wait_capture "$cap" 2 20
xdotool windowfocus --sync "$APP_WID"

xdotool mousemove --window "$APP_WID" "${DRIVE_RIGHT_ARROW[@]}" mousedown 1
sleep "$HOLD_S"
xdotool mouseup 1
released=$EPOCHREALTIME
sleep 0.5
app_stop_clean

# Frame stamps and wall-clock arrival of the drive messages.
drive='f0 41 10 42 12 40 03 04 '
frames=$(sed -nE "s/^ *([0-9]+): $drive.*/\1/p" "$cap")
arrived=$(grep -F ": $drive" "$cap.times" | awk '{ print $1 }')
n=$(grep -c . <<<"$frames" || true)
((n >= 10)) || fail "only $n drive messages from a ${HOLD_S} s hold: $(capture_hex "$cap")"
last_value=$((0x$(capture_hex "$cap" | grep -F "$drive" | tail -1 | cut -d ' ' -f 9)))
((last_value == 48 + n)) || fail "$n steps but the last value is $last_value: a step was lost"

# The rate over the repeats: the scroll bar waits before it repeats.
read -r rate gap <<<"$(awk -v r="$RATE" 'NR == 2 { first = $1 } NR > 1 { g = ($1 - prev) * 1000 / r;
  if (min == "" || g < min) min = g } { prev = $1 }
  END { printf "%.1f %.1f\n", (NR - 2) * r / (prev - first), min }' <<<"$frames")"
release_ms=$(awk -v a="$(tail -1 <<<"$arrived")" -v r="$released" 'BEGIN { printf "%.0f", (a - r) * 1000 }')
echo "module pacing, held arrow: $n messages, $rate updates/s, closest gap $gap ms," \
  "release -> last value $release_ms ms (negative: out before the release)"
awk -v g="$gap" -v m="$MIN_GAP_MS" -v p="$PERIOD_MS" 'BEGIN { exit !(g >= m - p) }' ||
  fail "two DT1 messages $gap ms apart"
awk -v x="$rate" -v m="$MIN_RATE" 'BEGIN { exit !(x >= m) }' || fail "only $rate updates/s"
((release_ms <= MAX_RELEASE_MS)) || fail "the last value came $release_ms ms after the release"
echo PASS
