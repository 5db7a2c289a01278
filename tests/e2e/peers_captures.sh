# Part of peers.sh, which sources it: jack_midi_dump captures, their
# messages as hex, and the xruns jackd logged on their way.

# Copies standard input to the file $1 unchanged and, stamped as
# _e2e_stamp_lines stamps them, to $1.times.
_e2e_tee_stamped() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >&3
    printf '%s %s\n' "$EPOCHREALTIME" "$line" >&4
  done 3>"$1" 4>"$1.times"
}

# Starts `jack_midi_dump -a NAME > FILE` ($1, $2) and waits until its
# client is active (a port that merely exists may still refuse
# connections). A capture of the same name that was just stopped must be
# gone first, or its port would be taken for the new one's. FILE.times
# holds the same lines with the time each arrived. Sets E2E_LAST_PID (do
# not call it in $(...): the process would belong to a subshell). Do not
# truncate FILE while the dump runs: it keeps its offset.
start_capture() {
  local name=$1 file=$2
  require_tool jack_midi_dump
  wait_for_port_gone "$name:input" 10 || fail "an earlier capture '$name' is still there"
  printf '%s\n%s\n' "$name" "$EPOCHREALTIME" >"$file.client"
  jack_midi_dump -a "$name" > >(_e2e_tee_stamped "$file") 2>"$file.log" &
  E2E_LAST_PID=$!
  E2E_CLIENT_PIDS+=("$E2E_LAST_PID")
  wait_for_port "$name:input" || fail "capture '$name' did not start: $(cat "$file.log")"
  wait_for_active_port "$name:input" || fail "capture '$name' did not become active: $(cat "$file.log")"
}

# Stops a capture by its name ($1) and pid ($2), and waits until the
# server dropped its port.
stop_capture() {
  local name=$1 pid=$2
  _e2e_stop "$pid" 20
  _e2e_untrack "$pid"
  wait_for_port_gone "$name:input" 5 || fail "the server kept the port of the stopped capture '$name'"
}

# The captured messages of FILE ($1) as plain hex, one per line ("90 30 64").
capture_hex() {
  sed -nE '/^ *[0-9+-]+: /{ s/^ *[0-9+-]+: //; s/ (note|control).*$//; p; }' "$1"
}

# Prints the xruns jackd logged for the capture client of FILE ($1) or
# for the program's client ("gs-od-editor", "gs-od-editor-01", ...)
# between the times LO and HI ($2, $3). True when there is any. The
# events of a cycle such a client misses never reach the capture, whatever
# the program sent.
_e2e_xruns_between() {
  local file=$1 lo=$2 hi=$3 client
  read -r client <"$file.client"
  cat "$E2E_TMP"/jackd-*.log 2>/dev/null |
    awk -v lo="$lo" -v hi="$hi" -v slack="$E2E_XRUN_SLACK_S" -v capture="$client" '
      match($0, /JackEngine::XRun: client = .* was not finished/) {
        name = substr($0, RSTART + 27, RLENGTH - 27 - 17)
        onPath = name == capture || name ~ /^gs-od-editor(-[0-9]+)?$/
        if (onPath && $1 >= lo - slack && $1 <= hi + slack) { print; found = 1 }
      }
      END { exit !found }'
}

# The xruns (see _e2e_xruns_between) around the $2-th message place
# (1-based) of the capture FILE ($1): from the message before it (or the
# capture's start) to the message at it (or now).
capture_xruns_at() {
  local file=$1 place=$2 start lo hi stamps=()
  start=$(sed -n 2p "$file.client")
  mapfile -t stamps < <(sed -nE 's/^([0-9.]+) +[0-9+-]+: .*/\1/p' "$file.times")
  lo=$start
  ((place > 1)) && lo=${stamps[place - 2]}
  hi=$EPOCHREALTIME
  ((place <= ${#stamps[@]})) && hi=${stamps[place - 1]}
  _e2e_xruns_between "$file" "$lo" "$hi"
}

# The xruns (see _e2e_xruns_between) while the capture FILE ($1) ran: a
# capture short of messages may have lost any of them.
capture_xruns_during() {
  _e2e_xruns_between "$1" "$(sed -n 2p "$1.client")" "$EPOCHREALTIME"
}

# True, printing the evidence, when the capture FILE ($1) departs from the
# expected messages ($2, one a line) at a place where jackd logged an
# xrun on the way (see capture_xruns_at).
capture_loss_explained() {
  local file=$1 want=() got=() place=1
  mapfile -t want < <(sed '/^$/d' <<<"$2")
  mapfile -t got < <(capture_hex "$file")
  while ((place <= ${#want[@]} && place <= ${#got[@]})) && [[ "${want[place - 1]}" == "${got[place - 1]}" ]]; do
    place=$((place + 1))
  done
  capture_xruns_at "$file" "$place"
}

# Waits until FILE ($1) holds at least N ($2) messages, up to $3 seconds
# (default 10).
wait_for_lines() {
  local file=$1 n=$2 tenths=$(( ${3:-10} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    (( $(capture_hex "$file" | wc -l) >= n )) && return 0
    sleep 0.1
  done
  return 1
}
