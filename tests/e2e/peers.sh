# Helpers for end-to-end scenarios: a private dummy JACK server,
# jack_midi_dump captures, a private Xvfb display, waits, and a cleanup
# that stops everything started here.
#
#   source "$(dirname "$0")/peers.sh"
#   require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool
#   start_jackd
#   start_capture monitor "$E2E_TMP/monitor.txt"     # sets E2E_LAST_PID
#   start_xvfb --no-repeat
#   "$APP" & e2e_track_pid $!
#   wait_for_window '^GS OD' >/dev/null || fail "no main window"
#   wait_for_lines "$E2E_TMP/monitor.txt" 2 || fail "nothing captured"
#   capture_hex "$E2E_TMP/monitor.txt"
#
# Sourcing installs an EXIT trap (e2e_cleanup). A script that needs its
# own EXIT trap calls e2e_cleanup from it. Works under set -euo pipefail.
#
# jackd's output and every capture are kept with the wall-clock time of
# each line, so a message missing from a capture can be laid beside the
# cycles jackd reports as missed (xruns). A failed or inconclusive run
# keeps its logs under $E2E_LOG_DIR and prints the tail of jackd's log.

export JACK_NO_START_SERVER=1   # clients must never try to start `jackd -d alsa`

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gsod-e2e.XXXXXX")
E2E_LOG_DIR=${E2E_LOG_DIR:-${TMPDIR:-/tmp}/gsod-e2e-logs}
E2E_ATTEMPT=${E2E_ATTEMPT:-1}
E2E_ARGS=("$@")   # the script's own arguments, for a re-run
E2E_CLIENT_PIDS=()
E2E_JACKD_PID=""
E2E_JACKD_NAME=""
E2E_JACKD_STARTS=0
E2E_XVFB_PID=""
E2E_LAST_PID=""
E2E_FAILED=0
# Lines of jackd's log shown with a failure.
E2E_LOG_TAIL=25
# Log lines are stamped when they arrive, a little after the event; an
# xrun this close to a lost message's neighbours counts as its cause.
E2E_XRUN_SLACK_S=0.25

# The tail of every jackd log of this run, for a failure message.
jackd_log_tails() {
  local log
  for log in "$E2E_TMP"/jackd-*.log; do
    [[ -f "$log" ]] || continue
    echo "--- $(basename "$log") (last $E2E_LOG_TAIL lines; wall-clock stamps):"
    tail -n "$E2E_LOG_TAIL" "$log"
  done
}

# Prints the message and the tail of jackd's logs, and ends the script
# with failure (cleanup runs and keeps the logs).
fail() {
  E2E_FAILED=1
  {
    echo "FAIL: $*"
    jackd_log_tails
  } >&2
  exit 1
}

# A run the environment spoiled (JACK lost a cycle's events on the way to
# a capture): says so with the evidence ($*), keeps the logs, and re-runs
# the whole scenario once. A second spoiled run fails.
e2e_inconclusive() {
  echo "INCONCLUSIVE (run $E2E_ATTEMPT): $*" >&2
  if ((E2E_ATTEMPT > 1)); then fail "the re-run was spoiled as well"; fi
  E2E_FAILED=1
  e2e_cleanup
  trap - EXIT
  echo "re-running $(basename "$0") once" >&2
  E2E_ATTEMPT=2 exec bash "$0" "${E2E_ARGS[@]}"
}

# Copies standard input to the file $1, each line prefixed with the
# wall-clock time it arrived ("1712345678.123456 line").
# Touches $1.done at the end of the input.
_e2e_stamp_lines() {
  local line
  while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$1"
  : >"$1.done"
}

# Waits up to 2 s until the log ($1) of a process that ended is complete.
_e2e_wait_log_done() {
  local i
  for ((i = 0; i < 20; i++)); do
    [[ -e "$1.done" ]] && return 0
    sleep 0.1
  done
}

# Copies standard input to the file $1 unchanged and, stamped as above,
# to $1.times.
_e2e_tee_stamped() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >&3
    printf '%s %s\n' "$EPOCHREALTIME" "$line" >&4
  done 3>"$1" 4>"$1.times"
}

# Fails loudly unless every named tool is on PATH.
require_tool() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "required tool '$tool' not found on PATH"
  done
}

# Adds a process (e.g. the program under test) to those stopped by cleanup,
# before the JACK server.
e2e_track_pid() {
  E2E_CLIENT_PIDS+=("$1")
}

# True while the process lives and is not a zombie.
_e2e_alive() {
  local stat
  stat=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ -n "$stat" && "$stat" != Z* ]]
}

# Removes a process from those stopped by cleanup.
_e2e_untrack() {
  local kept=() p
  for p in "${E2E_CLIENT_PIDS[@]}"; do [[ "$p" == "$1" ]] || kept+=("$p"); done
  E2E_CLIENT_PIDS=("${kept[@]}")
}

# SIGTERM, up to $2 tenths of a second of grace, then SIGKILL; reaps
# the process when it is our child.
_e2e_stop() {
  local pid=$1 tenths=$2 i
  [[ -n "$pid" ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < tenths; i++)); do
    _e2e_alive "$pid" || break
    sleep 0.1
  done
  if _e2e_alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
}

# Shared-memory files a dead server of our name left behind. Only when
# no jackd of ours lives.
_e2e_remove_jack_leftovers() {
  [[ -n "$E2E_JACKD_NAME" ]] || return 0
  if [[ -n "$E2E_JACKD_PID" ]] && _e2e_alive "$E2E_JACKD_PID"; then return 0; fi
  rm -f /dev/shm/jack_"${E2E_JACKD_NAME}"_* /dev/shm/jack_sem."$(id -u)"_"${E2E_JACKD_NAME}"_* 2>/dev/null || true
}

# Stops clients first, then jackd, then Xvfb; keeps the logs of a failed
# run; removes the work directory unless E2E_KEEP=1.
e2e_cleanup() {
  local status=$? pid kept
  for pid in "${E2E_CLIENT_PIDS[@]}"; do _e2e_stop "$pid" 20; done
  E2E_CLIENT_PIDS=()
  if [[ -n "$E2E_JACKD_PID" ]]; then
    # jackd that still has to notify just-killed clients can die of
    # SIGPIPE, and a server that dies keeps its slot in JACK's server
    # registry (eight per machine): give it time to drop them first.
    sleep 0.5
    _e2e_stop "$E2E_JACKD_PID" 50
    E2E_JACKD_PID=""
    _e2e_remove_jack_leftovers
  fi
  if [[ -n "$E2E_XVFB_PID" ]]; then
    _e2e_stop "$E2E_XVFB_PID" 20
    E2E_XVFB_PID=""
  fi
  if [[ -n "$E2E_TMP" && -d "$E2E_TMP" ]] && ((E2E_FAILED || status != 0)); then
    kept=$E2E_LOG_DIR/$(basename "$0" .sh)-$(date +%Y%m%d-%H%M%S)-$$-run$E2E_ATTEMPT
    mkdir -p "$kept" && find "$E2E_TMP" -maxdepth 1 -type f -exec cp {} "$kept/" \; &&
      echo "logs of this run kept in $kept" >&2
  fi
  if [[ "${E2E_KEEP:-0}" != 1 && -n "$E2E_TMP" ]]; then rm -rf "$E2E_TMP"; fi
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# True when the JACK server of JACK_DEFAULT_SERVER accepts clients.
jack_up() {
  jack_lsp >/dev/null 2>&1
}

# Starts `jackd -R -P 10 -d dummy -r 48000 -p 256` under its own server
# name ($1, default gsod-e2e-<pid>) and points every later client, the
# program under test included, at it through JACK_DEFAULT_SERVER.
# Realtime scheduling keeps the dummy cycles on time while builds load
# the machine: without it, clients miss cycles (xruns) and the events of
# a missed cycle never reach the captures. Where realtime is refused, or
# with E2E_JACK_REALTIME=0, it runs with --no-realtime.
# Waits until it accepts clients. Log (stamped lines): $E2E_JACKD_LOG,
# one file per start. Call it directly, not in $(...). Again after
# kill_jackd, it restarts the server.
E2E_JACKD_LOG=""
start_jackd() {
  local name=${1:-gsod-e2e-$$} attempt i registry_dropped=0 mode=(-R -P 10)
  require_tool jackd jack_lsp
  [[ "${E2E_JACK_REALTIME:-1}" == 1 ]] || mode=(--no-realtime)
  E2E_JACKD_NAME=$name
  export JACK_DEFAULT_SERVER=$name
  for attempt in 1 2 3; do
    _e2e_remove_jack_leftovers
    E2E_JACKD_STARTS=$((E2E_JACKD_STARTS + 1))
    E2E_JACKD_LOG=$E2E_TMP/jackd-$E2E_JACKD_STARTS.log
    jackd -n "$name" "${mode[@]}" -d dummy -r 48000 -p 256 > >(_e2e_stamp_lines "$E2E_JACKD_LOG") 2>&1 &
    E2E_JACKD_PID=$!
    for ((i = 0; i < 100; i++)); do
      jack_up && return 0
      _e2e_alive "$E2E_JACKD_PID" || break
      sleep 0.1
    done
    wait "$E2E_JACKD_PID" 2>/dev/null || true
    E2E_JACKD_PID=""
    _e2e_wait_log_done "$E2E_JACKD_LOG"
    # Servers that died (SIGKILL, crash) fill JACK's server registry.
    # With no jackd alive at all, the registry is stale: drop it and retry.
    if ((!registry_dropped)) && grep -q "Too many servers already active" "$E2E_JACKD_LOG" &&
       ! ps -C jackd -o stat= 2>/dev/null | grep -qv '^Z'; then
      echo "peers.sh: removing the stale JACK server registry" >&2
      rm -f /dev/shm/jack-shm-registry /dev/shm/jack-"$(id -u)"-* 2>/dev/null || true
      registry_dropped=1
      continue
    fi
    if [[ "${mode[0]}" == -R ]]; then
      echo "peers.sh: realtime jackd did not start, retrying with --no-realtime" >&2
      mode=(--no-realtime)
      continue
    fi
    break
  done
  fail "jackd did not start"
}

# Kills jackd as a crash would (SIGKILL) and removes what it left behind.
kill_jackd() {
  [[ -n "$E2E_JACKD_PID" ]] || return 0
  kill -KILL "$E2E_JACKD_PID" 2>/dev/null || true
  wait "$E2E_JACKD_PID" 2>/dev/null || true
  E2E_JACKD_PID=""
  _e2e_remove_jack_leftovers
}

# Waits until `jack_lsp` lists the port ($1), up to $2 seconds (default 10).
wait_for_port() {
  local port=$1 tenths=$(( ${2:-10} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    jack_lsp 2>/dev/null | grep -Fxq -- "$port" && return 0
    sleep 0.1
  done
  echo "port '$port' did not appear" >&2
  return 1
}

# Waits until the port ($1) is gone, up to $2 seconds (default 10).
wait_for_port_gone() {
  local port=$1 tenths=$(( ${2:-10} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    jack_lsp 2>/dev/null | grep -Fxq -- "$port" || return 0
    sleep 0.1
  done
  return 1
}

# True when the port ($1) belongs to an active client: JACK connects only
# ports of active clients, and a client registers its ports before it
# activates. Probes with a connect from a silent sender of our own
# (jack_midiseq whose one note starts past the end of its loop, so it
# never sends), started by the first call on each server start.
E2E_PROBE_PID=""
E2E_PROBE_SERVER=""
E2E_PROBE_PORT=gsod-e2e-probe:out
port_active() {
  if [[ -z "$E2E_PROBE_PID" || "$E2E_PROBE_SERVER" != "$E2E_JACKD_STARTS" ]] ||
     ! _e2e_alive "$E2E_PROBE_PID"; then
    require_tool jack_midiseq jack_connect jack_disconnect
    if [[ -n "$E2E_PROBE_PID" ]]; then
      _e2e_stop "$E2E_PROBE_PID" 10
      _e2e_untrack "$E2E_PROBE_PID"
    fi
    jack_midiseq "${E2E_PROBE_PORT%%:*}" 48000 48000 60 1 >"$E2E_TMP/probe.log" 2>&1 &
    E2E_PROBE_PID=$!
    E2E_PROBE_SERVER=$E2E_JACKD_STARTS
    E2E_CLIENT_PIDS+=("$E2E_PROBE_PID")
  fi
  jack_connect "$E2E_PROBE_PORT" "$1" >/dev/null 2>&1 || return 1
  jack_disconnect "$E2E_PROBE_PORT" "$1" >/dev/null 2>&1 || true
}

# Waits until the port ($1) belongs to an active client, up to $2 seconds
# (default 10).
wait_for_active_port() {
  local port=$1 tenths=$(( ${2:-10} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    port_active "$port" && return 0
    sleep 0.1
  done
  echo "port '$port' did not become active" >&2
  return 1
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

# Starts Xvfb on a free display (1280x800, 24 bits) and exports DISPLAY.
# --no-repeat turns keyboard auto-repeat off (xset -r), so a held key
# gives exactly one press and one release.
start_xvfb() {
  local repeat=on i display=""
  [[ "${1:-}" == --no-repeat ]] && repeat=off
  require_tool Xvfb xset
  # -displayfd: the server picks a free display and writes its number.
  # -noreset: by default the server resets when its last client leaves,
  # and a client that connects during the reset is refused.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  E2E_XVFB_PID=$!
  for ((i = 0; i < 100; i++)); do
    # The file appears only once the background job has opened it.
    display=$(tr -d '[:space:]' <"$E2E_TMP/display" 2>/dev/null || true)
    [[ -n "$display" ]] && break
    _e2e_alive "$E2E_XVFB_PID" || break
    sleep 0.1
  done
  [[ -n "$display" ]] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$display"
  for ((i = 0; i < 50; i++)); do
    xset q >/dev/null 2>&1 && break
    sleep 0.1
  done
  xset q >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
  if [[ $repeat == off ]]; then xset -r || fail "xset -r failed on $DISPLAY"; fi
}

# Waits for a window whose name matches the regex ($1), up to $2 seconds
# (default 10); prints its window id.
wait_for_window() {
  local pattern=$1 secs=${2:-10} wid
  require_tool xdotool
  wid=$(timeout "$secs" xdotool search --sync --name "$pattern" 2>/dev/null | head -n 1) || true
  [[ -n "$wid" ]] || { echo "no window matching '$pattern' within ${secs}s" >&2; return 1; }
  echo "$wid"
}
