#!/usr/bin/env bash
# Bad patch files, opened through the real file dialog: each gives exactly
# one message box and changes nothing, neither the window's sound nor the
# wire. A file is taken all or nothing. A save to a place that cannot be
# written gives one message too. (A box's text cannot be read back from
# outside; the texts, naming problem and place, are checked by the
# readers' unit tests and the window's widget tests.)
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# name | file content as hex
cases=(
  "checksum.syx|F0 41 10 42 12 40 03 04 31 09 F7"
  "amp5.syx|F0 41 10 42 12 40 03 05 05 33 F7"
  "unknown-type.syx|F0 41 10 42 12 40 03 00 7F 10 2E F7"
  "truncated.syx|F0 41 10 42 12 40 03 04 31"
  "second-bad.syx|F0 41 10 42 12 40 03 13 0A 20 F7 F0 41 10 42 12 40 03 04 31 09 F7"
  "garbage.bin|00 01 02 FF FE 80"
  "truncated.mid|4D 54 68 64 00 00 00 06 00"
  "empty.txt|"
)

# Exactly one box (wait_for_box fails on two), closed, and no second one.
expect_one_box() {
  local box
  box=$(wait_for_box)
  dismiss_box "$box"
  expect_no_box 0.5
}

for entry in "${cases[@]}"; do
  IFS='|' read -r name content <<<"$entry"
  hex_to_file "$content" "$E2E_TMP/$name"
  file_dialog ctrl+o 'Open sound' "$E2E_TMP/$name"
  expect_one_box
  echo "$name: one message"
done

# /sys takes no new files, even from root: the save fails and says so.
file_dialog ctrl+s 'Save sound' /sys/gsod-e2e.syx
expect_one_box
[[ ! -e /sys/gsod-e2e.syx ]] || fail "a file appeared in /sys"

expect_sound "$INITIAL_HEX"
app_stop_clean
# Start-up and shutdown only: no bad file sent anything.
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
echo PASS
