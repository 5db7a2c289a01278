#!/usr/bin/env bash
# --device NAME: the program starts on the named port instead of the
# saved one. Two capture clients; the settings name the first. A plain
# start goes to the first, a start with --device to the second only, and
# the port it ran on is what the settings keep afterwards.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

first=$E2E_TMP/first.txt
second=$E2E_TMP/second.txt
start_monitor_and_install "$first" "$1"
start_capture second "$second"

# The saved choice: the first capture, at its place in the list.
position=$("$APP_BIN" --list-devices | grep -nx "monitor:input" | cut -d: -f1) ||
  fail "--list-devices does not list monitor:input"
printf '%s\r\n' '[dev]' "dev_num=$((position - 1))" 'gakki=monitor:input' 'map=4' >"$APP_INI"

app_start
wait_capture "$first" 2
app_stop_clean
expect_capture "$first" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
[[ -z "$(capture_hex "$second")" ]] || fail "the second port got messages: $(capture_hex "$second")"

app_start_with() {
  APP_RUNS=$((APP_RUNS + 1))
  APP_LOG=$E2E_TMP/app-$APP_RUNS.log
  QT_QPA_PLATFORM=xcb "$APP_BIN" "$@" >"$APP_LOG" 2>&1 &
  APP_PID=$!
  e2e_track_pid "$APP_PID"
  APP_WID=$(wait_for_window "$MAIN_TITLE" 60) || fail "no main window: $(cat "$APP_LOG")"
}
app_start_with --device second:input
wait_capture "$second" 2
app_stop_clean
expect_capture "$second" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
expect_capture "$first" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
grep -q $'^gakki=second:input\r$' "$APP_INI" || fail "settings after --device: $(cat "$APP_INI")"
echo "PASS"
