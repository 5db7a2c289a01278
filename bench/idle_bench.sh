#!/usr/bin/env bash
# What the program costs while nobody touches it: the real program with
# its window shown under a private Xvfb, its port connected to a capture
# on a private dummy JACK server, left alone for IDLE_SECONDS (default
# 30). Prints the CPU it used (share of one core, from /proc), its
# context switches a second (voluntary and not, summed over every
# thread), its threads, and the same per thread.
#
#   bench/idle_bench.sh build-test/src/gs-od-editor
#
# A figure, not a test: it fails only when the run could not be made.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ $# == 1 ]] || { echo "usage: $0 PATH/TO/gs-od-editor" >&2; exit 1; }
app=$1

e2e=$here/../tests/e2e
source "$e2e/peers.sh"
source "$e2e/program.sh"
source "$e2e/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

IDLE_SECONDS=${IDLE_SECONDS:-30}
# Start-up has gone out and the window has settled before the count starts.
readonly SETTLE_S=3

# "CPU_NS VOLUNTARY NONVOLUNTARY" of one thread (/proc/PID/task/TID):
# the time it ran from schedstat, its switches from status.
thread_sample() {
  local cpu vol=0 nonvol=0 key value rest
  read -r cpu rest <"$1/schedstat"
  while read -r key value; do
    case $key in
      voluntary_ctxt_switches:) vol=$value ;;
      nonvoluntary_ctxt_switches:) nonvol=$value ;;
    esac
  done <"$1/status"
  echo "$cpu $vol $nonvol"
}

# One line a thread: "TID NAME CPU_NS VOLUNTARY NONVOLUNTARY".
process_sample() {
  local task
  for task in /proc/"$1"/task/*; do
    [[ -r "$task/schedstat" ]] || continue
    echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(thread_sample "$task")"
  done
}

# Totals between two samples ($1, $2) over $3 ms: "CPU_% SWITCHES_A_SECOND".
totals() {
  awk -v ms="$3" 'NR == FNR { cpu[$1] = $3; sw[$1] = $4 + $5; next }
    { tc += $3 - cpu[$1]; ts += $4 + $5 - sw[$1] }
    END { printf "%.3f %.1f\n", 100 * tc / 1e9 / (ms / 1000), ts / (ms / 1000) }' <(echo "$1") <(echo "$2")
}

# Measures the program running now ($APP_PID) beside the capture; $1 says
# how it runs.
measure() {
  local label=$1
  sleep "$SETTLE_S"
  before=$(process_sample "$APP_PID")
  capture_before=$(process_sample "$capture_pid")
  start_ns=$(date +%s%N)
  sleep "$IDLE_SECONDS"
  after=$(process_sample "$APP_PID")
  capture_after=$(process_sample "$capture_pid")
  end_ns=$(date +%s%N)
  threads=$(grep -c . <<<"$after")
  app_stop_clean
  ms=$(((end_ns - start_ns) / 1000000))
  read -r capture_cpu capture_switches < <(totals "$capture_before" "$capture_after" "$ms")

  # In total, then per thread; a thread that came or went during the
  # count counts from zero or to its last sample.
  awk -v ms="$ms" -v threads="$threads" -v label="$label" -v capture_cpu="$capture_cpu" \
      -v capture_switches="$capture_switches" '
    NR == FNR { cpu[$1] = $3; sw[$1] = $4 + $5; next }
    {
      s = ms / 1000
      dc = ($3 - cpu[$1]) / 1e9; ds = $4 + $5 - sw[$1]
      tc += dc; ts += ds
      lines = lines sprintf("  thread %-7s %-18s CPU %6.3f %%  switches %7.1f /s\n", $1, $2, 100 * dc / s, ds / s)
    }
    END {
      s = ms / 1000
      printf "idle over %.1f s with JACK, a connected capture and the window shown%s:\n", s, label
      printf "  CPU %.3f %% of a core (goal < 0.5 %%)\n", 100 * tc / s
      printf "  context switches %.1f /s (voluntary and nonvoluntary, every thread)\n", ts / s
      printf "  threads %d\n", threads
      printf "  beside it, the capture (a JACK client that only takes part in each cycle): CPU %.3f %%, %.1f switches /s\n", capture_cpu, capture_switches
      printf "%s", lines
    }' <(echo "$before") <(echo "$after")
}

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$app"
capture_pid=${E2E_CLIENT_PIDS[0]}
measure ""

# Again with an input port chosen: a source client that sends nothing
# while the count runs, and the program listening to it.
tools=$(dirname "$app")/../tests/tools
if [[ -x "$tools/jack_midi_play" ]]; then
  "$tools/jack_midi_play" --name idle-source --timeout-ms 120000 "+$(( (SETTLE_S + IDLE_SECONDS + 30) * 1000 ))" "FE" \
    >/dev/null 2>&1 &
  e2e_track_pid $!
  sed -i 's/^\[dev\]\r$/[dev]\r\ninput=idle-source:out\r/' "$APP_INI"
  grep -q '^input=idle-source:out' "$APP_INI" || fail "the settings file has no [dev] section to name the input in"
  app_start
  measure " and an input port open"
else
  echo "(no $tools/jack_midi_play: the run with an input port is left out)"
fi
