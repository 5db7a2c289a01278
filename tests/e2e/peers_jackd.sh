# Part of peers.sh, which sources it: the private dummy JACK server, its
# stamped logs, and waits for the ports of its clients.

# Shared-memory files a dead server of our name left behind. Only when
# no jackd of ours lives.
_e2e_remove_jack_leftovers() {
  [[ -n "$E2E_JACKD_NAME" ]] || return 0
  if [[ -n "$E2E_JACKD_PID" ]] && _e2e_alive "$E2E_JACKD_PID"; then return 0; fi
  rm -f /dev/shm/jack_"${E2E_JACKD_NAME}"_* /dev/shm/jack_sem."$(id -u)"_"${E2E_JACKD_NAME}"_* 2>/dev/null || true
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
# with E2E_JACK_REALTIME=0, it runs with --no-realtime. E2E_JACK_PERIOD
# sets another period in frames (64: 1.33 ms), for a scenario that
# measures latencies finer than 256 frames (5.33 ms) allow.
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
    jackd -n "$name" "${mode[@]}" -d dummy -r 48000 -p "${E2E_JACK_PERIOD:-256}" > >(_e2e_stamp_lines "$E2E_JACKD_LOG") 2>&1 &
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
