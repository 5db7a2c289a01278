#!/usr/bin/env bash
# Attached to a running setup: with reset_on_start=0 the program opens the
# port and sends nothing; the first message on the wire is the user's
# first change; with effect_off_on_quit=0 quitting sends no assign off.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

cap=$E2E_TMP/monitor.txt
start_monitor_and_install "$cap" "$1"
printf '[dev]\r\nreset_on_start=0\r\neffect_off_on_quit=0\r\n\r\n' >>"$APP_INI"
app_start
# The open connects the program to the capture; nothing may follow it.
for ((i = 0; i < 100; i++)); do
  [[ -n "$(jack_lsp -c monitor:input | tail -n +2)" ]] && break
  sleep 0.1
done
[[ -n "$(jack_lsp -c monitor:input | tail -n +2)" ]] || fail "the program never opened the port"
sleep 1.5
[[ -z "$(capture_hex "$cap")" ]] || fail "start-up sent something: $(capture_hex "$cap")"
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 1
app_stop_clean
expect_capture "$cap" "f0 41 10 42 12 40 03 04 31 08 f7"
echo PASS
