#!/usr/bin/env bash
# Soak run of the real program: SOAK_SECONDS (default 600) of seeded
# random X input under a private Xvfb, against a private dummy JACK
# server whose capture client plays the module. It checks and prints:
#   - no crash, and a clean exit at the end;
#   - RSS growth under 5 MB (sampled each minute, every sample printed);
#   - the window answering _NET_WM_PING within 50 ms throughout;
#   - the module's state decoded from the capture equal to the window's
#     export ("ToMuse"), the assign switch, program and bank equal to the
#     script's count of clicks, every note ended, every message well-formed.
# A run whose capture disagrees while jackd logged xruns of the capture or
# the program is inconclusive (the capture may have lost the events of a
# missed cycle): it is said, and the run is repeated once.
#
#   bench/soak/soak.sh build/src/gs-od-editor
#   SOAK_SECONDS=60 SOAK_SEED=7 bench/soak/soak.sh build/src/gs-od-editor
#
# Exit status: 0 passed, 1 failed, 2 inconclusive twice. SOAK_KEEP=1
# keeps the work folder (capture, logs, samples) of every run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly INCONCLUSIVE=2

if [[ "${1:-}" != --once ]]; then
  [[ $# == 1 ]] || { echo "usage: $0 PATH/TO/gs-od-editor" >&2; exit 1; }
  status=0
  bash "$0" --once "$1" || status=$?
  if ((status == INCONCLUSIVE)); then
    echo "soak: the run was spoiled by the environment (xruns with a capture that disagrees); running it once more"
    status=0
    bash "$0" --once "$1" || status=$?
  fi
  exit "$status"
fi
app=$2

e2e=$here/../../tests/e2e
source "$e2e/peers.sh"
source "$e2e/program.sh"
source "$e2e/window_input.sh"
source "$here/soak_actions.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip

SOAK_SECONDS=${SOAK_SECONDS:-600}
SOAK_SEED=${SOAK_SEED:-20240613}
SOAK_PING_SECONDS=${SOAK_PING_SECONDS:-2}
SOAK_PYTHON=${SOAK_PYTHON:-/usr/bin/python3}
[[ "${SOAK_KEEP:-0}" == 1 ]] && E2E_KEEP=1
readonly RSS_LIMIT_KB=5120
readonly ANSWER_LIMIT_MS=50
readonly SAMPLE_EVERY_S=60
readonly BOX_CHECK_EVERY_S=10
readonly QUIET_S=2              # the capture took no line for this long: the queue drained
readonly DRAIN_LIMIT_S=120
readonly PAUSE_MIN_MS=50 PAUSE_SPREAD_MS=200
readonly EXPORT_READS=30          # tries, 0.2 s apart
readonly EXIT_GRACE_S=30

"$SOAK_PYTHON" -c 'import Xlib' 2>/dev/null ||
  fail "$SOAK_PYTHON lacks the X library (Debian: apt-get install python3-xlib)"
RANDOM=$SOAK_SEED
echo "soak: seed $SOAK_SEED, $SOAK_SECONDS s, a ping every $SOAK_PING_SECONDS s; work folder $E2E_TMP"

cap=$E2E_TMP/monitor.txt
start_monitored_app "$cap" "$app"
"$SOAK_PYTHON" "$here/window_ping.py" "$APP_WID" "$E2E_TMP/ping.txt" "$SOAK_PING_SECONDS" \
  2>"$E2E_TMP/ping.log" &
ping_pid=$!
e2e_track_pid "$ping_pid"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status"; }
app_running() {
  local state
  [[ -r /proc/$APP_PID/stat ]] || return 1
  read -r _ _ state _ <"/proc/$APP_PID/stat" || return 1
  [[ $state != Z ]]
}
rss_samples=()
sample_rss() {
  local kb
  kb=$(rss_kb 2>/dev/null) || true
  [[ -n $kb ]] || return 0
  rss_samples+=("$kb")
  printf 'soak: RSS at %4d s: %6d kB\n' "$1" "$kb"
}

problems=()
boxes_seen=0
crashed=0
begin=$EPOCHSECONDS
next_sample=0 next_box_check=$BOX_CHECK_EVERY_S actions=0
while :; do
  elapsed=$((EPOCHSECONDS - begin))
  if ! app_running; then crashed=1; break; fi
  if ((elapsed >= next_sample)); then
    sample_rss "$elapsed"
    next_sample=$((next_sample + SAMPLE_EVERY_S))
  fi
  ((elapsed < SOAK_SECONDS)) || break
  if ((elapsed >= next_box_check)); then
    next_box_check=$((elapsed + BOX_CHECK_EVERY_S))
    for box in $(boxes); do
      boxes_seen=$((boxes_seen + 1))
      dismiss_box "$box"
    done
  fi
  random_action
  actions=$((actions + 1))
  sleep "$(printf '0.%03d' $((PAUSE_MIN_MS + RANDOM % PAUSE_SPREAD_MS)))"
done

if ((crashed)); then
  problems+=("the program ended during the run: $(tail -20 "$APP_LOG")")
else
  release_held_keys
  # Parameter messages wait 300 ms each in the program's queue: the
  # queue has drained once the capture stays quiet.
  quiet_since=$EPOCHREALTIME lines=-1 drain_start=$EPOCHSECONDS
  while :; do
    n=$(capture_hex "$cap" | wc -l)
    if ((n != lines)); then lines=$n quiet_since=$EPOCHREALTIME; fi
    awk -v a="$quiet_since" -v b="$EPOCHREALTIME" -v q="$QUIET_S" 'BEGIN {exit !(b - a >= q)}' && break
    ((EPOCHSECONDS - drain_start < DRAIN_LIMIT_S)) || { problems+=("the capture never went quiet"); break; }
    sleep 0.1
  done
  drain_s=$((EPOCHSECONDS - drain_start))
  for box in $(boxes); do boxes_seen=$((boxes_seen + 1)); dismiss_box "$box"; done
  sample_rss "$((EPOCHSECONDS - begin))"

  # The final export, read until two reads agree (the click and the
  # clipboard request race inside the program's event queue).
  export_file=$E2E_TMP/export.txt
  click_at TOMUSE_CENTER
  got=0
  for ((i = 0; i < EXPORT_READS; i++)); do
    sleep 0.2
    read_export "$export_file" || continue
    read_export "$export_file.again" && cmp -s "$export_file" "$export_file.again" && { got=1; break; }
  done
  ((got)) || problems+=("no export on the clipboard after ToMuse")
fi

kill -TERM "$ping_pid" 2>/dev/null || true
wait "$ping_pid" 2>/dev/null || true

state_ok=0 state_report="(not compared)"
if ((!crashed)) && [[ -s ${export_file:-} ]]; then
  state_report=$("$SOAK_PYTHON" "$here/module_state.py" "$cap" "$export_file" \
    --assign "$soak_assign" --program "$soak_program" --bank "$soak_bank") && state_ok=1 || true
fi
echo "$state_report" | sed 's/^/soak: /'

exit_status="-"
if ((!crashed)); then
  kill -TERM "$APP_PID"
  app_wait_exit "$EXIT_GRACE_S"
  exit_status=$APP_STATUS
  [[ $APP_STATUS == 0 ]] || problems+=("exit status $APP_STATUS after SIGTERM: $(tail -20 "$APP_LOG")")
fi
((boxes_seen == 0)) || problems+=("$boxes_seen message boxes showed during the run")

# ---- figures ------------------------------------------------------------------
((${#rss_samples[@]} > 0)) || rss_samples=(0)
first_kb=${rss_samples[0]} last_kb=${rss_samples[-1]} peak_kb=0
for kb in "${rss_samples[@]}"; do ((kb > peak_kb)) && peak_kb=$kb; done
growth_kb=$((last_kb - first_kb))
((growth_kb < RSS_LIMIT_KB)) || problems+=("RSS grew by $growth_kb kB")

mapfile -t answers < <(awk '$2 != "timeout" {print $2}' "$E2E_TMP/ping.txt" | sort -g)
timeouts=$(grep -c timeout "$E2E_TMP/ping.txt" || true)
n_answers=${#answers[@]}
if ((n_answers > 0)); then
  answer_min=${answers[0]} answer_median=${answers[n_answers / 2]} answer_max=${answers[-1]}
else
  answer_min=- answer_median=- answer_max=-
  problems+=("no ping answered: $(cat "$E2E_TMP/ping.log")")
fi
((timeouts == 0)) || problems+=("$timeouts pings got no answer")
if ((n_answers > 0)) && awk -v m="$answer_max" -v l="$ANSWER_LIMIT_MS" 'BEGIN {exit !(m >= l)}'; then
  problems+=("the window took $answer_max ms to answer")
fi
# Only missed cycles of the capture or the program can lose its events.
xrun_lines=$(capture_xruns_during "$cap" || true)
xruns=$(grep -c . <<<"$xrun_lines" || true)

kinds=""
for kind in "${!soak_done[@]}"; do kinds+="$kind ${soak_done[$kind]}, "; done
echo
echo "soak figures (seed $SOAK_SEED, $SOAK_SECONDS s, $actions actions, drain ${drain_s:--} s)"
echo "  actions: ${kinds%, }"
printf '  %-22s %-50s %s\n' "figure" "measured" "limit" \
  "crash / exit" "$( ((crashed)) && echo crashed || echo "none / status $exit_status")" "none / 0" \
  "RSS growth" "$((growth_kb)) kB (first $first_kb, last $last_kb, peak $peak_kb kB)" "< $RSS_LIMIT_KB kB" \
  "RSS samples (kB)" "${rss_samples[*]}" "one a minute" \
  "window answer (ms)" "min $answer_min / median $answer_median / max $answer_max" "< $ANSWER_LIMIT_MS ms" \
  "pings" "$n_answers answered, $timeouts unanswered" "0 unanswered" \
  "module = window" "$( ((state_ok)) && echo equal || echo DIFFERS)" "equal" \
  "xruns on the path" "$xruns" "(environment)"

if ((${#problems[@]} == 0 && state_ok)); then
  echo "soak: PASS"
  exit 0
fi
for p in "${problems[@]}"; do echo "soak: problem: $p"; done
# Only a disagreeing capture can be the environment's doing.
if ((${#problems[@]} == 0 && xruns > 0)); then
  E2E_KEEP=1
  echo "soak: INCONCLUSIVE: the capture disagrees and jackd logged $xruns xruns of the capture or the program; kept $E2E_TMP"
  echo "$xrun_lines"
  exit "$INCONCLUSIVE"
fi
E2E_KEEP=1
echo "soak: FAIL (kept $E2E_TMP)"
exit 1
