# Helpers for the scenarios that drive the program with real X input and
# compare every message it sent, on top of peers.sh and program.sh:
#
#   source "$(dirname "$0")/peers.sh"
#   source "$(dirname "$0")/program.sh"
#   source "$(dirname "$0")/window_input.sh"
#   wait_capture "$cap" 2                        # at least 2 messages, or fail
#   expect_capture "$cap" "$GS_RESET
#   $EFX_TYPE"                                   # exactly these, in this order
#
# Messages are written as capture_hex prints them: lower-case hex bytes
# separated by blanks, one message a line.

GS_RESET='f0 41 10 42 12 40 00 7f 00 41 f7'
EFX_TYPE='f0 41 10 42 12 40 03 00 11 03 29 f7'
ASSIGN_ON='f0 41 10 42 12 40 41 22 01 5c f7'
ASSIGN_OFF='f0 41 10 42 12 40 41 22 00 5d f7'

# Places of controls in the main window (pixels from its top-left corner).
# "+OD1 Drive" is ScrollBar2 at (24,72) 161x17 in GroupBox1 at (32,64):
# its arrows sit at both ends, from x 56 to 216.
DRIVE_LEFT_ARROW=(60 144)
DRIVE_RIGHT_ARROW=(212 144)
# "OD1 Pan"'s readout: its caption row at (32,176) in GroupBox1 (32,64),
# right-aligned up to the slider's end at x 217.
OD1_PAN_READOUT=(200 246)
TOGGLE_CENTER=(568 372)         # SpeedButton1 (480,360) 177x25
TOMUSE_CENTER=(712 372)         # Button1 (672,360) 81x25
PROGRAM_UP=(166 20)             # UpDown1 (159,16) 15x20, upper half
PROGRAM_EDIT=(134 26)           # Edit2 (110,16) 49x20
BANK_UP=(344 20)                # UpDown2 (337,16) 15x20, upper half
DEVICE_LIST_CENTER=(124 378)    # ComboBox1 (40,368) 169x20
PART_UP=(81 435)                # partEdit (40,430) 48x22 in the part row, upper arrow
PART_5_BUTTON=(300 441)         # partButton5 (288,430) 24x22
CONTROL_SOURCE_1=(140 467)      # controlSource1 (108,456) 64x22
CONTROL_DEPTH_1_RIGHT=(282 467) # controlDepth1 (178,458) 110x17, right arrow
DEVICE_ID_UP=(637 403)          # deviceIdEdit (598,398) 46x22, upper arrow
TYPE_LIST=(690 441)             # effectTypeList right of the part row, 156x22
# The library panel (Ctrl+L) at (820,8), right of the controls: its Add
# button (0,52) 76x25 and the first line of its list, which starts at (0,83).
LIBRARY_ADD=(858 72)
LIBRARY_FIRST_ENTRY=(880 100)
# The input row at (8,482): its list inputList (40,0) 220x22, after the
# label "Input".
INPUT_LIST_CENTER=(158 493)
INPUT_LIST_AREA=220x22+48+482
# The monitor panel at (8,508): its Copy button (152,0) 70x22 and its
# "Save as text" button (228,0) 110x22.
MONITOR_COPY=(195 519)
MONITOR_SAVE=(291 519)
# A built page's first slider: effectPage at (32,64), its first box at
# (0,0), the slider at (16,32) 150x17 in the box; its right arrow.
PAGE_FIRST_SLIDER_RIGHT=(193 104)

# OD1/OD2's every parameter in address order, as a send-all writes them,
# "+OD1 Drive" at $1 (hex, default 30).
all_parameters() {
  local pair offset value
  for pair in 03:00 04:${1:-30} 05:01 06:01 08:01 09:4c 0a:03 0b:01 12:00 13:60 14:7f 15:54 16:7f 17:28 18:00 19:00; do
    offset=$((16#${pair%:*})) value=$((16#${pair#*:}))
    printf 'f0 41 10 42 12 40 03 %02x %02x %02x f7\n' "$offset" "$value" $(( (128 - (0x40 + 3 + offset + value) % 128) % 128 ))
  done
}

# The tone selection of part 1 for PROGRAM (1..128) and BANK ($1, $2),
# with the start-up pan (64) and tone map (4).
tone_selection() {
  printf 'b0 0a 40\nb0 20 04\nb0 00 %02x\nc0 %02x\n' "$2" "$(($1 - 1))"
}

# Waits until the capture ($1) holds at least $2 messages, up to $3
# seconds (default 15); fails with what it holds, or reports the run as
# inconclusive when jackd lost a cycle of the capture or of the program
# while it ran (a count alone does not say which message is missing).
wait_capture() {
  local file=$1 n=$2 evidence
  wait_for_lines "$file" "$n" "${3:-15}" && return 0
  local what="expected $n messages in $(basename "$file"), got:
$(capture_hex "$file")"
  if evidence=$(capture_xruns_during "$file"); then
    e2e_inconclusive "$what
jackd logged missed cycles on the way while the capture ran:
$evidence"
  fi
  fail "$what"
}

# Waits for as many messages as the expected text ($2, one message a
# line) holds, gives late extras a moment to show, then compares the
# whole capture ($1) with it. A difference where jackd logged a missed
# cycle of the capture or of the program makes the run inconclusive.
expect_capture() {
  local file=$1 want got n evidence what
  want=$(tr 'A-F' 'a-f' <<<"$2" | sed '/^$/d')
  n=$(grep -c . <<<"$want")
  wait_for_lines "$file" "$n" 15 || true
  # Nothing marks the end of a sequence: an extra message can only show
  # as one that arrives within a moment.
  sleep 0.3
  got=$(capture_hex "$file")
  [[ "$got" == "$want" ]] && return 0
  what="$(basename "$file") differs from the expected messages (- expected, + captured):
$(diff -u <(echo "$want") <(echo "$got") | tail -n +3 || true)"
  if evidence=$(capture_loss_explained "$file" "$want"); then
    e2e_inconclusive "$what
jackd logged missed cycles on the way where they differ:
$evidence"
  fi
  fail "$what"
}

# Clicks at a place given as an array name, e.g. click_at TOGGLE_CENTER.
click_at() {
  local -n place=$1
  click_in_window "${place[0]}" "${place[1]}"
}

# The main window's geometry as "LEFT TOP WIDTH HEIGHT".
window_geometry() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$APP_WID")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  echo "$x $y $w $h"
}

# Waits up to $1 seconds (default 5) for a visible window of the program
# other than the main window (a list's drop-down) and prints its id. A
# drop-down has no name to search by, only the program's class.
wait_for_popup() {
  local tenths=$(( ${1:-5} * 10 )) i w
  for ((i = 0; i < tenths; i++)); do
    for w in $(xdotool search --onlyvisible --class '^gs-od-editor$' 2>/dev/null); do
      [[ "$w" != "$APP_WID" ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# True when the window ($1) is gone from the screen within $2 tenths of
# a second.
_window_gone_within() {
  local i
  for ((i = 0; i < $2; i++)); do
    xdotool search --onlyvisible --class '^gs-od-editor$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# Opens the device list and clicks its entry $1 (0-based) of $2 entries.
# A list ignores a release that comes within the double-click interval of
# it dropping down (it takes it for the end of the press that opened it),
# so an ignored click is repeated while the list stays open.
pick_device() {
  local index=$1 count=$2 popup attempt
  click_at DEVICE_LIST_CENTER
  popup=$(wait_for_popup 5) || fail "the device list did not drop down"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  for attempt in 1 2 3; do
    xdotool mousemove --window "$popup" $((WIDTH / 2)) $(((2 * index + 1) * HEIGHT / (2 * count))) click 1
    _window_gone_within "$popup" 15 && return 0
  done
  fail "the device list stayed open"
}

# A private server with one capture "one" writing to $1, a display without
# key repeat, and the program $2 started: its start-up captured on "one"
# and its window given the keyboard focus.
start_app_on_capture_one() {
  start_jackd
  start_capture one "$1"
  start_xvfb --no-repeat
  app_install "$2"
  app_start
  wait_capture "$1" 2
  xdotool windowfocus --sync "$APP_WID"
}
