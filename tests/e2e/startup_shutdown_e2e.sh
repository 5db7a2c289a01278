#!/usr/bin/env bash
# Start-up and SIGTERM shutdown of the real program: the exact messages on
# the wire, exit status 0, and the settings file a first run writes.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitor_and_install "$cap" "$1"
[[ ! -e "$APP_INI" ]] || fail "a settings file exists before the first run"
app_start

wait_capture "$cap" 2
app_stop_clean

expect_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"

# A first run with the window untouched and device 0 chosen.
[[ -f "$APP_INI" ]] || fail "no settings file was written"
printf '%s\r\n' '[window]' 'Height=700' 'Width=820' 'Top=159' 'Left=193' '' \
  '[dev]' 'dev_num=0' 'gakki=monitor:input' 'map=4' '' >"$E2E_TMP/want.ini"
cmp -s "$E2E_TMP/want.ini" "$APP_INI" ||
  fail "settings file differs: $(od -c "$APP_INI")"
echo "PASS"
