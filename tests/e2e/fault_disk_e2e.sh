#!/usr/bin/env bash
# Faults of the disk around the settings file, with the real program:
# a full disk and a read-only file system at shutdown, a directory in
# place of the file, and a file of random bytes. Each run must end with
# exit status 0 after at most one message per failed file operation (a box
# while someone is there; on standard error once SIGTERM has closed the
# program), and a settings file that could not be written must stay
# exactly as it was.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool head cmp

DRIVE_RIGHT=(209 144)
OLD=$'[window]\r\nHeight=600\r\nWidth=800\r\nTop=40\r\nLeft=60\r\n\r\n[dev]\r\ndev_num=0\r\ngakki=monitor:input\r\nmap=2\r\n\r\n[other]\r\nkeep=1\r\n\r\n'

printf '%s' "$OLD" >"$E2E_TMP/old.ini"

start_jackd
start_capture monitor "$E2E_TMP/cap.txt"
start_xvfb --no-repeat

# Closes the program by SIGTERM and expects $1 failed-save messages on
# its standard error (nobody is there to answer a box after a signal),
# no box, exit status 0 and no sanitizer report.
close_expecting_messages() {
  local n=$1 got
  kill -TERM "$APP_PID"
  app_wait_exit 30
  check_no_sanitizer_report
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS: $(tail -40 "$APP_LOG")"
  [[ -z "$(boxes)" ]] || fail "a box is left"
  got=$(grep -c "^gs-od-editor: Cannot write the settings file $APP_INI: " "$APP_LOG" || true)
  [[ $got == "$n" ]] || fail "expected $n save messages, got $got: $(grep '^gs-od-editor:' "$APP_LOG")"
}

files_in() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

# --- full disk, then read-only file system, at shutdown -----------------------
# The program keeps its settings beside itself, so it runs from a small
# file system of its own. Without the right to mount, a file-size limit
# (writes fail with EFBIG) stands in for the full disk.
fs=$E2E_TMP/fs
mkdir -p "$fs"
bin_kb=$(( $(stat -c %s "$1") / 1024 ))
mounted=0
if mount -t tmpfs -o size=$((bin_kb + 512))k tmpfs "$fs" 2>"$E2E_TMP/mount.log"; then
  mounted=1
  trap 'umount -l "$fs" 2>/dev/null || true; e2e_cleanup' EXIT
else
  echo "fault_disk: cannot mount a tmpfs ($(cat "$E2E_TMP/mount.log")): using a file-size limit" >&2
fi
app_install "$1" "$fs"
cp "$E2E_TMP/old.ini" "$APP_INI"
if ((mounted)); then
  head -c 100M /dev/zero >"$fs/filler" 2>/dev/null || true
  [[ $(df --output=avail -B1 "$fs" | tail -n 1 | tr -d ' ') == 0 ]] || fail "the disk is not full"
  expected_files="filler gs-od-editor gs-od-editor.ini "
else
  # The limit is set inside the program's own process only.
  APP_PREFIX=(bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' --)
  expected_files="gs-od-editor gs-od-editor.ini "
fi
app_start
expect_no_box 1
[[ "$(xdotool getwindowgeometry "$APP_WID" | grep Position)" == *"60,40"* ]] ||
  fail "the saved place was not read: $(xdotool getwindowgeometry "$APP_WID")"
close_expecting_messages 1
cmp -s "$APP_INI" "$E2E_TMP/old.ini" || fail "full disk: the old file changed: $(cat -A "$APP_INI")"
[[ "$(files_in "$fs")" == "$expected_files" ]] || fail "full disk: left behind: $(files_in "$fs")"
APP_PREFIX=()

if ((mounted)); then
  rm -f "$fs/filler"
  mount -o remount,ro "$fs" || fail "cannot remount read-only"
  app_start
  expect_no_box 1
  close_expecting_messages 1
  cmp -s "$APP_INI" "$E2E_TMP/old.ini" || fail "read-only: the old file changed"
  mount -o remount,rw "$fs"
  # With room again, the next run saves, and keeps what it does not use.
  app_start
  close_expecting_messages 0
  grep -q $'^keep=1\r$' "$APP_INI" && grep -q $'^map=2\r$' "$APP_INI" &&
    grep -q $'^Left=60\r$' "$APP_INI" || fail "saved file lost entries: $(cat -A "$APP_INI")"
fi

# --- a directory where the file should be -----------------------------------
app_install "$1"
mkdir "$APP_INI"
app_start
box=$(wait_for_box 20)   # the file cannot be read
dismiss_box "$box"
expect_no_box 1
lines=$(capture_hex "$E2E_TMP/cap.txt" | wc -l)
click_in_window "${DRIVE_RIGHT[@]}"
wait_for_lines "$E2E_TMP/cap.txt" $((lines + 1)) 10 || fail "the window stopped working"
close_expecting_messages 1  # nor written
[[ -d "$APP_INI" && -z "$(ls -A "$APP_INI")" ]] || fail "the directory was touched"
rmdir "$APP_INI"

# --- 10 MB of random bytes ----------------------------------------------------
head -c 10M /dev/urandom >"$APP_INI"
app_start
expect_no_box 1
[[ "$(xdotool getwindowgeometry "$APP_WID" | grep Position)" == *"193,159"* ]] ||
  fail "random file: not the default place: $(xdotool getwindowgeometry "$APP_WID")"
close_expecting_messages 0
grep -q $'^Left=193\r$' "$APP_INI" && grep -q $'^gakki=monitor:input\r$' "$APP_INI" ||
  fail "random file: the next save did not work"

echo "PASS"
