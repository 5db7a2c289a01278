#!/usr/bin/env bash
# The MIDI monitor shows what went out: the lines for start-up, one step
# of "+OD1 Drive" and one played key, read with the monitor's Copy button;
# "Save as text" with a name typed without ".txt" writes the same lines to
# that name with ".txt" added.
# Times differ from run to run: they must rise, and the rest of each line
# is exact.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3
xdotool key --window "$APP_WID" a
wait_capture "$cap" 9
# The monitor takes new lines in batches: copy until all nine are there.
copied=""
for ((i = 0; i < 50; i++)); do
  click_at MONITOR_COPY
  copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  (( $(grep -c . <<<"$copied") >= 9 )) && break
  sleep 0.2
done
[[ -n "$copied" ]] || fail "nothing on the clipboard"
click_at MONITOR_SAVE
dialog=$(wait_for_window '^Save MIDI monitor$' 10) || fail "no save dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 15 "$E2E_TMP/lines"
xdotool key Return
for ((i = 0; i < 50; i++)); do [[ -s "$E2E_TMP/lines.txt" ]] && break; sleep 0.1; done
[[ -s "$E2E_TMP/lines.txt" ]] || fail "Save as text wrote no lines.txt: $(ls "$E2E_TMP")"
[[ ! -e "$E2E_TMP/lines" ]] || fail "the name was saved without .txt"
app_stop_clean

# "   1234 ms  bytes  meaning": the time column apart from the rest.
times=$(sed -E 's/^ *([0-9]+) ms  .*/\1/' <<<"$copied")
sort -n -c <<<"$times" || fail "times do not rise: $copied"
got=$(sed -E 's/^ *[0-9]+ ms  //' <<<"$copied")
want="F0 41 10 42 12 40 00 7F 00 41 F7  GS reset
F0 41 10 42 12 40 03 00 11 03 29 F7  EFX type OD1/OD2
F0 41 10 42 12 40 03 04 31 08 F7  +OD1 Drive = 49
B0 0A 40  CC10 pan 64
B0 20 04  CC32 tone map 4 (SC-8850)
B0 00 00  CC0 bank 0
C0 00  Program 1 Piano 1
90 30 64  Note on 48 vel 100
80 30 7F  Note off 48 vel 127"
saved=$(sed -E 's/^ *[0-9]+ ms  //' "$E2E_TMP/lines.txt" | tr -d '\r')
[[ "$saved" == "$want" ]] || fail "the saved lines differ: $saved"
[[ "$got" == "$want" ]] || fail "monitor lines differ (- expected, + shown):
$(diff -u <(echo "$want") <(echo "$got") | tail -n +3 || true)"
echo PASS
