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
# The helpers live in parts by concern, sourced at the end: peers_jackd.sh
# (the server, its ports), peers_captures.sh (captures and the xruns that
# explain a loss) and peers_display.sh (Xvfb, windows).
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

source "$(dirname "${BASH_SOURCE[0]}")/peers_jackd.sh"
source "$(dirname "${BASH_SOURCE[0]}")/peers_captures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/peers_display.sh"
