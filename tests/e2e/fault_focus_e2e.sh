#!/usr/bin/env bash
# Stuck notes: two play keys are held when another window takes the X
# focus, so their releases never reach the program. Every note started
# must still get its Note Off, and nothing may sound on afterwards.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xmessage

cap=$E2E_TMP/cap.txt
start_monitor_and_install "$cap" "$1"
app_start
wait_for_lines "$cap" 2 20 || fail "start-up sent nothing"

# The notes still sounding in the capture: "on" lines without a later
# "off" of the same note (a Note Off of a silent note counts for nothing).
sounding() {
  capture_hex "$cap" | awk '
    /^90 / && $3 != "00" { on[$2] = 1 }
    /^80 / || (/^90 / && $3 == "00") { delete on[$2] }
    END { for (n in on) print n }' | sort | tr '\n' ' '
}

xdotool windowfocus --sync "$APP_WID"
xdotool keydown a
xdotool keydown d
for ((i = 0; i < 100; i++)); do
  [[ "$(sounding)" == "30 34 " ]] && break
  sleep 0.1
done
[[ "$(sounding)" == "30 34 " ]] || fail "the held keys did not start notes 30 and 34: $(capture_hex "$cap")"

# Another client's window takes the focus while both keys are down.
xmessage -geometry +900+50 "focus thief" &
thief_pid=$!
e2e_track_pid "$thief_pid"
thief=$(wait_for_window '^xmessage$' 10) || fail "no xmessage window"
xdotool windowfocus --sync "$thief"
for ((i = 0; i < 100; i++)); do
  [[ -z "$(sounding)" ]] && break
  sleep 0.1
done
[[ -z "$(sounding)" ]] || fail "notes left sounding after the focus moved: $(sounding)"
# Both Note Offs came out, one for each held key.
capture_hex "$cap" | grep -qx '80 30 7f' && capture_hex "$cap" | grep -qx '80 34 7f' ||
  fail "missing Note Off: $(capture_hex "$cap")"

# The releases go to the other window; coming back starts nothing again.
xdotool keyup a
xdotool keyup d
xdotool windowfocus --sync "$APP_WID"
sleep 1
[[ -z "$(sounding)" ]] || fail "notes sounding after the focus came back: $(sounding)"

# The keys play again after the focus came back.
xdotool keydown a
for ((i = 0; i < 100; i++)); do
  [[ "$(sounding)" == "30 " ]] && break
  sleep 0.1
done
[[ "$(sounding)" == "30 " ]] || fail "a new press did not play: $(capture_hex "$cap")"
xdotool keyup a
for ((i = 0; i < 100; i++)); do
  [[ -z "$(sounding)" ]] && break
  sleep 0.1
done
[[ -z "$(sounding)" ]] || fail "the release did not end the note"

app_stop_clean
echo "PASS"
