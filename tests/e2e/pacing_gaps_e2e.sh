#!/usr/bin/env bash
# Every exclusive message keeps the pacing's distance from the one before
# on the wire, under the classic, the module and a custom pacing: start-up,
# opening a .syx, opening it again (which changes nothing and sends
# nothing), pasting hex text and quitting, captured with frame stamps.
# Each run must send exactly the differences; prints the closest gap per
# pacing.
#
# The program's messages leave at the start of a cycle, so a gap shows in
# whole periods: up to one period short of what was kept. A capture cycle
# that ran late (a loaded dummy server catching up) packs frames closer
# than the program kept them: a short gap there, like an xrun, makes the
# run inconclusive, and it runs once more.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/keyboard_input.sh"
require_tool jackd jack_lsp Xvfb xdotool xclip xxd awk
require_test_tools

RATE=48000          # start_jackd's sample rate: stamps are frames
PERIOD_US=5334      # one period of 256 frames
# Per pacing: its [pacing] lines and its distance between exclusive
# messages in ms (the closest its own waits put two).
PACINGS=(classic module custom)
declare -A PACING_INI=(
  [classic]='profile=classic'
  [module]='profile=module'
  [custom]='profile=custom
after_fixed_ms=30
after_reset_ms=60
before_parameter_ms=15
after_parameter_ms=5')
declare -A PACING_GAP_MS=([classic]=100 [module]=40 [custom]=20)

AMP_3='F0 41 10 42 12 40 03 05 03 35 F7'
LEVEL_100='F0 41 10 42 12 40 03 16 64 43 F7'
DRIVE_60='F0 41 10 42 12 40 03 04 3C 7D F7'
OD1_LEVEL_10='F0 41 10 42 12 40 03 13 0A 20 F7'
hex_to_file "${EFX_TYPE^^} $AMP_3 $LEVEL_100 ${ASSIGN_ON^^}" "$E2E_TMP/sound.syx"
PASTED="$DRIVE_60
$OD1_LEVEL_10
${ASSIGN_OFF^^}"
# What one run sends: start-up, the file's differences (its type is the
# one shown), nothing for the second open, the pasted lines, then part 1's
# assign off at quitting.
WANT="${GS_RESET^^}
${EFX_TYPE^^}
$AMP_3
$LEVEL_100
${ASSIGN_ON^^}
$PASTED
${ASSIGN_OFF^^}"

# Puts $1 on the clipboard and waits until it is offered.
offer_clipboard() {
  local i
  printf '%s\n' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  e2e_track_pid $!
  for ((i = 0; i < 50; i++)); do
    [[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the clipboard does not offer the text to paste"
}

# Checks the stamped lines ($1) of one run against the gap ($2, ms); sets
# CLOSEST to the closest gap in ms. A short gap at a late capture cycle,
# or with an xrun logged, is inconclusive.
check_gaps() {
  local lines=$1 gap_ms=$2 verdict
  verdict=$(awk -v rate="$RATE" -v gap="$gap_ms" -v period="$PERIOD_US" '
    { mono[NR] = $1; frame[NR] = $2; late[NR] = $1 - $2 * 1e6 / rate
      if (NR == 1 || late[NR] < base) base = late[NR] }
    END {
      for (i = 2; i <= NR; i++) {
        g = (frame[i] - frame[i - 1]) * 1000 / rate
        if (min == "" || g < min) min = g
        if (g * 1000 >= gap * 1000 - period) continue
        lag = late[i] - base; if (late[i - 1] - base > lag) lag = late[i - 1] - base
        printf "%s %d %.1f %.0f\n", (lag > period ? "late" : "short"), i, g, lag
        exit
      }
      printf "ok %.1f\n", min
    }' <<<"$lines")
  case $verdict in
    ok*) CLOSEST=${verdict#ok } ;;
    late*) e2e_inconclusive "a gap packed by a late capture cycle (message, ms, lag us): ${verdict#late }" ;;
    *) fail_unless_xrun "two exclusive messages closer than $gap_ms ms (message, ms, lag us): ${verdict#short }
$lines" ;;
  esac
}

cap=$E2E_TMP/monitor.txt
start_jackd
start_stamp monitor "$cap"
start_xvfb --no-repeat
app_install "$1"
summary=()
for pacing in "${PACINGS[@]}"; do
  printf '[dev]\ngakki=%s\n[pacing]\n%s\n' "$MONITOR_PORT" "${PACING_INI[$pacing]}" | sed 's/$/\r/' >"$APP_INI"
  from=$(grep -c . "$cap" || true)
  app_start
  wait_for_stamps "$cap" $((from + 2)) 20 || fail_unless_xrun "$pacing: start-up sent nothing: $(stamped_hex "$cap")"
  file_dialog ctrl+o 'Open sound' "$E2E_TMP/sound.syx"
  wait_for_stamps "$cap" $((from + 5)) 10 || fail_unless_xrun "$pacing: the file sent too little: $(stamped_hex "$cap")"
  file_dialog ctrl+o 'Open sound' "$E2E_TMP/sound.syx"
  offer_clipboard "$PASTED"
  xdotool windowfocus --sync "$APP_WID"
  xdotool key ctrl+v
  wait_for_stamps "$cap" $((from + 8)) 10 || fail_unless_xrun "$pacing: the paste sent too little: $(stamped_hex "$cap")"
  [[ -z "$(boxes)" ]] || fail "$pacing: unexpected message box"
  app_stop_clean
  wait_for_stamps "$cap" $((from + 9)) 10 || fail_unless_xrun "$pacing: quitting sent nothing: $(stamped_hex "$cap")"
  run_lines=$(tail -n +"$((from + 1))" "$cap")
  got=$(cut -d ' ' -f 3- <<<"$run_lines")
  if [[ "$got" != "$WANT" ]]; then
    differs="$pacing: the wire differs (- expected, + captured):
$(diff -u <(echo "$WANT") <(echo "$got") | tail -n +3 || true)"
    # A missed cycle loses messages; it adds none.
    (($(grep -c . <<<"$got") < $(grep -c . <<<"$WANT"))) && fail_unless_xrun "$differs"
    fail "$differs"
  fi
  check_gaps "$run_lines" "${PACING_GAP_MS[$pacing]}"
  summary+=("$pacing $CLOSEST ms (kept ${PACING_GAP_MS[$pacing]})")
done
echo "closest gap between exclusive messages: ${summary[*]}"
echo PASS
