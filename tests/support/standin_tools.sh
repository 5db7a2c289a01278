# Shell helpers for the test tools built into $GSOD_TEST_TOOLS (the
# stand-in GS module, the player and the stamping capture), on top of
# tests/e2e/peers.sh, which must be sourced first:
#
#   source "$(dirname "$0")/peers.sh"
#   source "$(dirname "$0")/../support/standin_tools.sh"
#   start_jackd
#   start_standin module "$E2E_TMP"                  # module:in, module:out
#   start_stamp replies "$E2E_TMP/replies.txt" --from module:out
#   midi_play --to module:in "$(gs_dt1 40 03 00 11 03)" "$(gs_rq1 40 03 00 00 00 20)"
#   wait_for_stamps "$E2E_TMP/replies.txt" 1 || fail "no reply"
#   standin_dump module "$E2E_TMP/module.dump"       # the map, one line per address
#
# Lines of the player, the capture and the stand-in's log:
#   <CLOCK_MONOTONIC us> <JACK frame> [in|out] <hex bytes>

GSOD_TEST_TOOLS=${GSOD_TEST_TOOLS:-}
declare -A STANDIN_PIDS=()

# Fails unless the three tools are built in $GSOD_TEST_TOOLS.
require_test_tools() {
  local tool
  for tool in gs_standin_module jack_midi_play jack_midi_stamp; do
    [[ -x "$GSOD_TEST_TOOLS/$tool" ]] || fail "test tool '$tool' not found in GSOD_TEST_TOOLS='$GSOD_TEST_TOOLS'"
  done
}

# The checksum of a GS message: the bytes given in hex ($@, address and
# data or size) plus it make a multiple of 128.
gs_checksum() {
  local sum=0 b
  for b in "$@"; do sum=$((sum + 0x$b)); done
  printf '%02X' $(((128 - sum % 128) % 128))
}

# A DT1 message to device $GS_DEVICE (default 10) with the address and
# data bytes in hex ($@): "F0 41 10 42 12 40 03 00 11 03 29 F7".
gs_dt1() {
  echo "F0 41 ${GS_DEVICE:-10} 42 12 $* $(gs_checksum "$@") F7"
}

# An RQ1 message: the address and size bytes in hex ($@).
gs_rq1() {
  echo "F0 41 ${GS_DEVICE:-10} 42 11 $* $(gs_checksum "$@") F7"
}

# Starts the stand-in module as client $1, its dump in $2/$1.dump and its
# log in $2/$1.log, with more options ($3...: --device, --reply-delay-ms,
# --reply-split, --silent), and waits until its ports take connections. Sets
# E2E_LAST_PID (do not call it in $(...)).
start_standin() {
  local name=$1 dir=$2
  shift 2
  "$GSOD_TEST_TOOLS/gs_standin_module" --name "$name" --dump "$dir/$name.dump" --log "$dir/$name.log" "$@" \
    2>"$dir/$name.err" &
  E2E_LAST_PID=$!
  STANDIN_PIDS[$name]=$!
  e2e_track_pid "$E2E_LAST_PID"
  wait_for_port "$name:in" || fail "stand-in '$name' did not start: $(cat "$dir/$name.err")"
  wait_for_active_port "$name:in" || fail "stand-in '$name' did not become active"
}

# Has stand-in $1 write its map to its dump file ($2) and waits for it.
# Every message a finished midi_play sent to it is in the dump.
standin_dump() {
  local name=$1 file=$2 i
  rm -f "$file"
  kill -USR1 "${STANDIN_PIDS[$name]}" || fail "stand-in '$name' is not running"
  for ((i = 0; i < 100; i++)); do
    [[ -f "$file" ]] && return 0
    sleep 0.05
  done
  fail "stand-in '$name' wrote no dump to $file"
}

# Stops stand-in $1 with SIGTERM (it writes its dump on the way out) and
# fails unless it ends with status 0.
stop_standin() {
  local name=$1 pid=${STANDIN_PIDS[$1]} status=0
  kill -TERM "$pid"
  wait "$pid" || status=$?
  _e2e_untrack "$pid"
  unset "STANDIN_PIDS[$name]"
  ((status == 0)) || fail "stand-in '$name' ended with status $status"
}

# Starts a capture as client $1 writing to file $2, connected from the
# ports given as --from PORT ($3...), and waits until it listens. Sets
# E2E_LAST_PID.
start_stamp() {
  local name=$1 file=$2
  shift 2
  "$GSOD_TEST_TOOLS/jack_midi_stamp" --name "$name" "$@" >"$file" 2>"$file.err" &
  E2E_LAST_PID=$!
  e2e_track_pid "$E2E_LAST_PID"
  wait_for_port "$name:in" || fail "capture '$name' did not start: $(cat "$file.err")"
  wait_for_active_port "$name:in" || fail "capture '$name' did not become active"
}

# Runs the player with the arguments given, its lines on standard output.
midi_play() {
  "$GSOD_TEST_TOOLS/jack_midi_play" "$@"
}

# Waits until FILE ($1) holds at least N ($2) lines, up to $3 seconds
# (default 5).
wait_for_stamps() {
  local file=$1 n=$2 tenths=$(( ${3:-5} * 10 )) i count
  for ((i = 0; i < tenths; i++)); do
    count=$(grep -c . "$file" 2>/dev/null) || true
    ((${count:-0} >= n)) && return 0
    sleep 0.1
  done
  return 1
}

# The hex bytes of the lines of FILE ($1), without stamps or direction.
stamped_hex() {
  sed -E 's/^[0-9]+ [0-9]+ ((in|out) )?//' "$1"
}
