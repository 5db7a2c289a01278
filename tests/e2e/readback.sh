# Helpers for the read-back scenarios, on top of peers.sh, program.sh,
# window_input.sh, sound_commands.sh and ../support/standin_tools.sh: the
# stand-in module "module" wired to the program (the module's out to the
# program's input, the program's out to the module's in), the requests a
# read sends, and the window held against the module.
#
#   start_module_and_install "$1"            # jackd, Xvfb, "module", "mirror"
#   APP_ARGS=(--device "$MODULE_IN" --input "$MODULE_OUT"); app_start
#   wait_listening
#   start_program_on_module "$1" "$reads" "" # all of the above, its out tapped
#   set_module "40 03 04 64" "40 43 22 01"   # the module set directly (DT1s)
#   read_requests                            # what a read sends
#   expect_window_is_module                  # the window's sound makes the module's map
#
# Hex is written as the stand-in and copy-as-hex write it: upper case.

MODULE_IN=module:in
MODULE_OUT=module:out
APP_OUT=gs-od-editor:out
APP_IN=gs-od-editor:in
# A read's first request: the whole effect block, 20h bytes; the type's
# alone, when the block went unanswered.
BLOCK_REQUEST='F0 41 10 42 11 40 03 00 00 00 20 1D F7'
TYPE_REQUEST='F0 41 10 42 11 40 03 00 00 00 02 3B F7'
# The blocks of parts 1..16 in the part addresses 40 4x 22.
PART_BLOCKS=(1 2 3 4 5 6 7 8 9 0 A B C D E F)

# What a read of a module that answers the block sends, one request a
# line: the block, then every part's assign in part order.
read_requests() {
  local block
  echo "$BLOCK_REQUEST"
  for block in "${PART_BLOCKS[@]}"; do gs_rq1 40 4"$block" 22 00 00 01; done
}

# One DT1 a line for each "ADDRESS DATA" argument, e.g. "40 03 04 64".
dt1_lines() {
  local message
  for message in "$@"; do
    # shellcheck disable=SC2086  # the words are the message's bytes
    gs_dt1 $message
  done
}

# The private server and display, the stand-in "module", a second one
# "mirror" to hold the window's sound, and the program $1 installed.
start_module_and_install() {
  local program=$1
  shift
  require_test_tools
  start_jackd
  start_standin module "$E2E_TMP" "$@"
  start_standin mirror "$E2E_TMP"
  start_xvfb --no-repeat
  app_install "$program"
}

# Prints the xruns jackd logged for any client since the wall-clock time
# $1; true when there is any. A message of a missed cycle is lost on any
# path: the player's, the module's or the program's.
xruns_since() {
  cat "$E2E_TMP"/jackd-*.log 2>/dev/null |
    awk -v lo="$1" -v slack="$E2E_XRUN_SLACK_S" '
      /JackEngine::XRun: client = .* was not finished/ && $1 >= lo - slack { print; found = 1 }
      END { exit !found }'
}

# Fails unless the texts $2 (expected) and $3 agree; a difference after
# jackd logged an xrun since the time $4 makes the run inconclusive. $1
# names what is compared.
expect_same_text() {
  local what=$1 want=$2 got=$3 since=$4 report evidence
  [[ "$got" == "$want" ]] && return 0
  report="$what differs (- expected, + got):
$(diff -u <(echo "$want") <(echo "$got") | tail -n +3 || true)"
  if evidence=$(xruns_since "$since"); then
    e2e_inconclusive "$report
jackd logged missed cycles meanwhile:
$evidence"
  fi
  fail "$report"
}

# How many messages the module has received ("in") or sent ("out").
module_count() { grep -c " $1 " "$E2E_TMP/module.log" || true; }

# The messages the module received after its first $1, one a line.
module_received_after() {
  grep ' in ' "$E2E_TMP/module.log" | tail -n +$(($1 + 1)) | sed -E 's/^[0-9]+ [0-9]+ in //' || true
}

# Waits until the module has received ("in") or answered ("out", $1) at
# least $2 messages, up to $3 seconds; a shortfall after an xrun since
# the time $4 is inconclusive.
wait_module_count() {
  local direction=$1 n=$2 tenths=$(($3 * 10)) since=$4 i evidence what
  for ((i = 0; i < tenths; i++)); do
    (($(module_count "$direction") >= n)) && return 0
    sleep 0.1
  done
  what="the module's log has $(module_count "$direction") '$direction' messages, not $n; it ends:
$(tail -n 5 "$E2E_TMP/module.log")"
  if evidence=$(xruns_since "$since"); then
    e2e_inconclusive "$what
jackd logged missed cycles meanwhile:
$evidence"
  fi
  fail "$what"
}

# Writes into the module straight from a client of its own: one DT1 for
# each "ADDRESS DATA" argument ($@). Fails unless the module took them all.
set_module() {
  local before since=$EPOCHREALTIME messages=()
  mapfile -t messages < <(dt1_lines "$@")
  before=$(module_count in)
  midi_play --name setter --to "$MODULE_IN" "${messages[@]}" >/dev/null || fail "the player failed on: $*"
  # Once the dump is written the module has handled all that reached it.
  standin_dump module "$E2E_TMP/module.dump"
  expect_same_text "the messages the module took from the player" "$(printf '%s\n' "${messages[@]}")" \
    "$(module_received_after "$before")" "$since"
}

# True when the program's input listens to the module's out.
listening() {
  jack_lsp -c "$MODULE_OUT" 2>/dev/null | grep -Fxq "   $APP_IN"
}

# Waits until the program's input listens to the module's out.
wait_listening() {
  local i
  for ((i = 0; i < 100; i++)); do
    listening && return 0
    sleep 0.1
  done
  fail "the program's input never listened to $MODULE_OUT: $(jack_lsp -c 2>&1)"
}

# Connects the program's out to the capture $1 (a jack_midi_dump client)
# as well, once the program's port is there.
tap_program_output() {
  wait_for_port "$APP_OUT" 20 || fail "the program never opened its output"
  jack_connect "$APP_OUT" "$1:input" || fail "could not connect $APP_OUT to $1:input"
}

# The opening of a scenario reading a started program: the stand-in
# "module" (its options $4...) and the program $1 installed, the capture
# "reads" writing to $2, the settings file holding $3 (none when empty),
# the program started on the module's in and out. Returns once the
# program listens to the module and the capture taps its out.
start_program_on_module() {
  local program=$1 capture=$2 settings=$3 since
  shift 3
  start_module_and_install "$program" "$@"
  start_capture reads "$capture"
  APP_ARGS=(--device "$MODULE_IN" --input "$MODULE_OUT")
  [[ -z "$settings" ]] || printf '%s' "$settings" >"$APP_INI"
  since=$EPOCHREALTIME
  app_start
  # Start-up resets the module and sets the type; the capture listens from
  # then on.
  wait_module_count in 2 15 "$since"
  wait_listening
  tap_program_output reads
}

# Waits up to $2 seconds (default 5) until the window's sound is the
# expected hex text ($1); the window takes a read's answers once the
# last has come in. A difference after an xrun since the time $3 is
# inconclusive.
wait_for_sound() {
  local want=$1 deadline=$((SECONDS + ${2:-5})) since=${3:-$EPOCHREALTIME} got
  while :; do
    got=$(sound_hex)
    [[ "$got" == "$want" ]] && return 0
    ((SECONDS < deadline)) || break
    sleep 0.2
  done
  expect_same_text "the window's sound" "$want" "$got" "$since"
}

# The window's sound, given as its messages to the mirror after a GS
# reset, leaves the mirror holding exactly the module's map: the window
# and the module hold the same effect, the bytes no setting of the type
# names included.
expect_window_is_module() {
  local hex lines=() since=$EPOCHREALTIME
  hex=$(sound_hex)
  mapfile -t lines <<<"$hex"
  midi_play --name mirror-setter --to mirror:in "$(gs_dt1 40 00 7F 00)" "${lines[@]}" >/dev/null ||
    fail "the player failed on the window's sound"
  standin_dump mirror "$E2E_TMP/mirror.dump"
  standin_dump module "$E2E_TMP/module.dump"
  expect_same_text "the module's map beside the window's sound put into a stand-in ($hex)" \
    "$(cat "$E2E_TMP/module.dump")" "$(cat "$E2E_TMP/mirror.dump")" "$since"
}

# The settings file's value of the key $1 (without the line's CR).
saved_value() {
  grep -a "^$1=" "$APP_INI" | tr -d '\r' | cut -d= -f2-
}

# A checksum of the input list's pixels as it shows now, the pointer off
# it; taken until two shots agree, so a repaint under way is not caught.
input_list_pixels() {
  local shot last="" i
  xdotool mousemove --window "$APP_WID" 400 620
  for ((i = 0; i < 20; i++)); do
    shot=$(import -window "$APP_WID" -crop "$INPUT_LIST_AREA" +repage rgb:- | md5sum)
    [[ "$shot" == "$last" ]] && { echo "$shot"; return 0; }
    last=$shot
    sleep 0.1
  done
  fail "the input list never stood still"
}

# Drops the input list down and picks the entry that starts with the text
# $1 (typed into the open list), or with no text leaves it as it was.
pick_input() {
  local popup
  click_at INPUT_LIST_CENTER
  popup=$(wait_for_popup 5) || fail "the input list did not drop down"
  if [[ -n "${1:-}" ]]; then
    xdotool type --delay 15 "$1"
    xdotool key Return
  else
    xdotool key Escape
  fi
  _window_gone_within "$popup" 30 || fail "the input list stayed open"
}
