# Helpers for the scenarios of the sound's commands (files, undo, A/B,
# session), on top of peers.sh, program.sh and window_input.sh: Qt's own file
# dialog driven by keys, and the window's sound read by "copy as hex".
#
#   source "$(dirname "$0")/sound_commands.sh"
#   file_dialog ctrl+o 'Open sound' /path/to/file.syx
#   sound_hex                       # the window's sound, by "copy as hex"

# Hex messages of the patch with every slider at its start position.
INITIAL_HEX='F0 41 10 42 12 40 03 00 11 03 29 F7
F0 41 10 42 12 40 03 03 00 3A F7
F0 41 10 42 12 40 03 04 30 09 F7
F0 41 10 42 12 40 03 05 01 37 F7
F0 41 10 42 12 40 03 06 01 36 F7
F0 41 10 42 12 40 03 08 01 34 F7
F0 41 10 42 12 40 03 09 4C 68 F7
F0 41 10 42 12 40 03 0A 03 30 F7
F0 41 10 42 12 40 03 0B 01 31 F7
F0 41 10 42 12 40 03 12 00 2B F7
F0 41 10 42 12 40 03 13 60 4A F7
F0 41 10 42 12 40 03 14 7F 2A F7
F0 41 10 42 12 40 03 15 54 54 F7
F0 41 10 42 12 40 03 16 7F 28 F7
F0 41 10 42 12 40 03 17 28 7E F7
F0 41 10 42 12 40 03 18 00 25 F7
F0 41 10 42 12 40 03 19 00 24 F7
F0 41 10 42 12 40 41 22 00 5D F7'

# Visible windows of the program, one id a line.
_program_windows() {
  xdotool search --onlyvisible --class '^gs-od-editor$' 2>/dev/null | sort || true
}

# Presses the shortcut ($1) in the main window, waits for the file dialog
# titled $2, types the full path ($3) and presses Return; prints the
# dialog's window id.
_dialog_with_path() {
  local keys=$1 title=$2 path=$3 dialog="" i
  xdotool windowfocus --sync "$APP_WID"
  xdotool key "$keys"
  for ((i = 0; i < 100; i++)); do
    dialog=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$dialog" ]] && break
    sleep 0.1
  done
  [[ -n "$dialog" ]] || fail "no '$title' dialog after $keys"
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 15 "$path"
  sleep 0.3
  xdotool key Return
  echo "$dialog"
}

# Windows titled $1 other than $2, one id a line.
_other_windows_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" || true
}

# The whole dialog: $1 to $3 as for _dialog_with_path; waits until the
# dialog is gone.
file_dialog() {
  local title=$2 dialog i
  dialog=$(_dialog_with_path "$@")
  for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -qx "$dialog" || break
    # A Return taken by the name completer's list only closes that list.
    if ((i == 30)); then xdotool key Return; fi
    sleep 0.1
  done
  xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -qx "$dialog" &&
    fail "the '$title' dialog stayed open"
  xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
}

# The program writes a file after its dialog has closed, whole, through a
# rename: a file there is complete. Waits up to 10 s for file $1.
wait_for_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -f "$1" ]] && return 0
    sleep 0.1
  done
  fail "$1 was not written within 10 s"
}

# Waits up to 10 s until file $2 holds the bytes of file $1 (a save over
# an older file replaces it as a whole); fails showing what it holds.
expect_file_bytes() {
  local i
  for ((i = 0; i < 100; i++)); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  fail "$(basename "$2") differs from $(basename "$1"): $(xxd "$2" 2>&1 | head -20)"
}

# Saving over a file that is there: stops at the dialog's question whether
# to replace it, runs the function $4 while the question is open, then
# answers yes and waits until the dialog is gone.
save_over_file() {
  local title=$2 path=$3 between=$4 dialog question="" i
  dialog=$(_dialog_with_path "$1" "$title" "$path")
  for ((i = 0; i < 100; i++)); do
    question=$(_other_windows_titled "$title" "$dialog" | head -n 1)
    [[ -n "$question" ]] && break
    if ((i == 30)); then xdotool key Return; fi
    sleep 0.1
  done
  [[ -n "$question" ]] || fail "no question whether to replace $path"
  "$between"
  xdotool windowfocus --sync "$question"
  xdotool key alt+y
  for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -q . || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -q . &&
    fail "the '$title' dialog stayed open"
  xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
}

# The clipboard's text, waiting up to 5 s until it differs from $1.
_clipboard_after() {
  local old=$1 text="" i
  for ((i = 0; i < 50; i++)); do
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ -n "$text" && "$text" != "$old" ]] && break
    sleep 0.1
  done
  printf '%s\n' "$text"
}

# Puts a marker on the clipboard, so the next copy shows as a change. The
# xclip serving it ends by itself once another client takes the clipboard.
_clear_clipboard() {
  printf 'cleared' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  e2e_track_pid $!
  sleep 0.2
}

# The window's sound as "copy as hex" (Ctrl+Shift+C) puts it on the clipboard.
sound_hex() {
  _clear_clipboard
  xdotool windowfocus --sync "$APP_WID"
  xdotool key ctrl+shift+c
  _clipboard_after cleared
}

# Fails unless the window's sound is the expected hex text ($1).
expect_sound() {
  local got
  got=$(sound_hex)
  [[ "$got" == "$1" ]] || fail "the window's sound differs (- expected, + window):
$(diff -u <(echo "$1") <(echo "$got") | tail -n +3)"
}

# Bytes from hex text ($1, blanks and line ends allowed) into file $2.
hex_to_file() {
  tr -d ' \n' <<<"$1" | xxd -r -p >"$2"
}

# Like expect_capture, once the capture ($1) holds the messages ($2). Keys
# released over the main window (a dialog's Return) end no note, so the
# capture holds no note offs either.
expect_sound_capture() {
  local file=$1 n i
  n=$(grep -c . <<<"$2")
  for ((i = 0; i < 150; i++)); do
    (( $(capture_hex "$file" | grep -c .) >= n )) && break
    sleep 0.1
  done
  sleep 0.5
  expect_capture "$file" "$2"
}

# The patch text with lines replaced: pairs of "ADDRESS_HEX NEW_LINE",
# e.g. sound_with '03 04' 'F0 41 10 42 12 40 03 04 31 08 F7'.
sound_with() {
  local text=$INITIAL_HEX
  while (($# >= 2)); do
    text=$(awk -v key="40 $1 " -v line="$2" 'index($0, key) == 16 { print line; next } { print }' <<<"$text")
    shift 2
  done
  printf '%s\n' "$text"
}
