#!/usr/bin/env bash
# Device ID 18 chosen by a click: the live messages, a saved .syx, an
# exported MIDI file and "copy as hex" all address device byte 11h, and
# none addresses the factory 10h.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd cmp

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

click_at DEVICE_ID_UP
sleep 0.3
click_at TOGGLE_CENTER
wait_capture "$cap" 3
[[ "$(capture_hex "$cap" | sed -n 3p)" == 'f0 41 11 42 12 40 41 22 01 5c f7' ]] ||
  fail "the assign did not go to device 11h: $(capture_hex "$cap")"

# The patch with the assign on, at 11h.
want=$(sed 's/^F0 41 10 /F0 41 11 /; s/40 41 22 00 5D/40 41 22 01 5C/' <<<"$INITIAL_HEX")

got=$(sound_hex)
[[ "$got" == "$want" ]] || fail "copy as hex differs:
$(diff -u <(echo "$want") <(echo "$got") | tail -n +3)"

file_dialog ctrl+s 'Save sound' "$E2E_TMP/saved.syx"
hex_to_file "$want" "$E2E_TMP/want.syx"
expect_file_bytes "$E2E_TMP/want.syx" "$E2E_TMP/saved.syx"

# The Device ID box keeps the focus after its click, and a line edit takes
# Ctrl+E for itself (end of line): give the focus to a button first.
click_at TOMUSE_CENTER
file_dialog ctrl+e 'Export MIDI file' "$E2E_TMP/exported.mid"
wait_for_file "$E2E_TMP/exported.mid"
midi=$(xxd -p "$E2E_TMP/exported.mid" | tr -d '\n')
# Each exclusive event: F0, its length, then the message without its F0.
events=$(grep -o 'f00a4111\|f00b4111' <<<"$midi" | wc -l)
(( events == 18 )) || fail "expected 18 exclusive events for 11h in the MIDI file, found $events: $midi"
grep -q 'f00a4110\|f00b4110' <<<"$midi" && fail "the MIDI file addresses 10h: $midi"
[[ -z "$(boxes)" ]] || fail "unexpected message box"
app_stop_clean
echo PASS
