#!/usr/bin/env bash
# The settings file while the real program runs: a change is on disk a
# few seconds later, so killing the program outright (a crash) loses
# nothing; a damaged file keeps every whole section and goes to a backup
# before it is first replaced.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool cmp

cap=$E2E_TMP/monitor.txt
start_monitor_and_install "$cap" "$1"
# A binary first line, then the sections a user set up.
printf '\x00\x01garbage \xff\xfe\r\n[window]\r\nHeight=700\r\nWidth=820\r\nTop=40\r\nLeft=60\r\n\r\n[dev]\r\ndev_num=0\r\ngakki=monitor:input\r\nmap=2\r\nreset_on_start=1\r\n\r\n[pacing]\r\nprofile=module\r\n' \
  >"$APP_INI"
cp "$APP_INI" "$E2E_TMP/damaged.ini"
app_start
[[ "$(xdotool getwindowgeometry "$APP_WID" | grep Position)" == *"60,40"* ]] ||
  fail "the sections after the binary line were not read: $(xdotool getwindowgeometry "$APP_WID")"
wait_capture "$cap" 2
xdotool windowfocus --sync "$APP_WID"

# "OD1 Drive" one step up: 48 -> 49.
click_at DRIVE_RIGHT_ARROW
wait_capture "$cap" 3
DRIVE_49='f0 41 10 42 12 40 03 04 31 08 f7'
[[ "$(capture_hex "$cap" | tail -n 1)" == "$DRIVE_49" ]] || fail "no drive 49 on the wire: $(capture_hex "$cap")"

# On disk within a few seconds, the program still running.
saved=0
for ((i = 0; i < 100; i++)); do
  if grep -q $'^values=0,49,' "$APP_INI" 2>/dev/null; then saved=1; break; fi
  sleep 0.1
done
((saved)) || fail "the change was not saved within 10 s: $(cat -A "$APP_INI")"
_e2e_alive "$APP_PID" || fail "the program ended"

kill -KILL "$APP_PID"
app_wait_exit 10
grep -q $'^values=0,49,' "$APP_INI" || fail "the change is not in the file after a kill: $(cat -A "$APP_INI")"
for line in Top=40 Left=60 map=2 profile=module; do
  grep -q "^$line"$'\r$' "$APP_INI" || fail "$line was lost: $(cat -A "$APP_INI")"
done
cmp -s "$APP_INI.bak" "$E2E_TMP/damaged.ini" || fail "the damaged file was not kept as the backup"
leftovers=$(cd "$(dirname "$APP_INI")" && ls -A | grep -v -x -e gs-od-editor -e gs-od-editor.ini -e gs-od-editor.ini.bak || true)
[[ -z "$leftovers" ]] || fail "left beside the settings: $leftovers"
echo PASS
