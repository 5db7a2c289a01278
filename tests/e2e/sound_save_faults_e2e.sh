#!/usr/bin/env bash
# Saving a sound over a file that is there, when the save cannot succeed:
# the disk fills while the dialog asks whether to replace the file, or the
# file is replaced by a directory then. Each gives exactly one message box,
# leaves the old file (or the directory) exactly as it was and no
# temporary file behind; once there is room again, the same save works.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip xxd mount umount df cmp

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$1"

# A small file system of its own, so filling it touches nothing else.
disk=$E2E_TMP/disk
mkdir -p "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk" 2>"$E2E_TMP/mount.log" ||
  fail "cannot mount a tmpfs to fill: $(cat "$E2E_TMP/mount.log")"
trap 'umount -l "$disk" 2>/dev/null || true; e2e_cleanup' EXIT

files_in() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

# Exactly one box, closed, and no second one.
expect_one_box() {
  dismiss_box "$(wait_for_box)"
  expect_no_box 0.5
}

# --- the disk fills while the dialog asks -------------------------------------
head -c 150 /dev/urandom >"$disk/old.syx"
cp "$disk/old.syx" "$E2E_TMP/old.syx"
fill_disk() {
  head -c 1M /dev/zero >"$disk/filler" 2>/dev/null || true
  [[ $(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ') == 0 ]] || fail "the disk is not full"
}
save_over_file ctrl+s 'Save sound' "$disk/old.syx" fill_disk
expect_one_box
cmp -s "$disk/old.syx" "$E2E_TMP/old.syx" || fail "full disk: the old file changed"
[[ "$(files_in "$disk")" == "filler old.syx " ]] || fail "full disk: left behind: $(files_in "$disk")"
echo "full disk: one message, old file intact"

# --- the file becomes a directory while the dialog asks -----------------------
place=$E2E_TMP/place
mkdir -p "$place"
printf 'old' >"$place/patch.syx"
make_directory() {
  rm "$place/patch.syx"
  mkdir "$place/patch.syx"
  printf 'inside' >"$place/patch.syx/kept"
}
save_over_file ctrl+s 'Save sound' "$place/patch.syx" make_directory
expect_one_box
[[ -d "$place/patch.syx" && "$(files_in "$place/patch.syx")" == "kept " &&
   "$(cat "$place/patch.syx/kept")" == inside ]] || fail "the directory was touched"
[[ "$(files_in "$place")" == "patch.syx " ]] || fail "directory: left behind: $(files_in "$place")"
echo "directory: one message, directory intact"

# --- with room again, the same save works -------------------------------------
rm "$disk/filler"
save_over_file ctrl+s 'Save sound' "$disk/old.syx" true
hex_to_file "$INITIAL_HEX" "$E2E_TMP/initial.syx"
expect_file_bytes "$E2E_TMP/initial.syx" "$disk/old.syx"
expect_no_box 1
[[ "$(files_in "$disk")" == "old.syx " ]] || fail "left behind: $(files_in "$disk")"
echo "room again: saved"

app_stop_clean
# Start-up and shutdown only: a failed save sends nothing.
expect_sound_capture "$cap" "$GS_RESET
$EFX_TYPE
$ASSIGN_OFF"
echo PASS
