# The program under test, for the scenarios, on top
# of peers.sh: the program runs from a private copy, so its settings file
# (kept beside the program) belongs to the scenario alone; its stderr is
# kept and checked for sanitizer reports; message boxes are found and
# dismissed by their title.
#
#   source "$(dirname "$0")/peers.sh"
#   source "$(dirname "$0")/program.sh"
#   app_install "$1"                 # APP_BIN, APP_INI
#   app_start                        # APP_PID, APP_WID
#   box=$(wait_for_box) ; dismiss_box "$box"
#   app_stop_clean                   # SIGTERM; exit status 0, no sanitizer report

FAULT_SUPP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp"
# A sanitized program reports through its exit status: reports abort or
# exit non-zero. Defaults for a bare `ctest` run; the caller's win.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$FAULT_SUPP}

# start_xvfb reads this file while Xvfb's shell may not have created it
# yet; an empty file just means "not yet".
: >"$E2E_TMP/display"

APP_BIN=""
APP_INI=""
APP_PID=""
APP_WID=""
APP_RUNS=0
APP_LOG=""
# Words put before the program's path (e.g. a wrapper that sets limits).
APP_PREFIX=()
# Words put after it: the program's own options (e.g. --input NAME).
APP_ARGS=()
BOX_TITLE='^gs-od-editor$'
# The main window is named after the effect type it shows ("OD1/OD2",
# "Hexa Chorus"); message boxes are named after the program. xdotool
# matches without regard to case.
MAIN_TITLE='^([^g]|g[^s])'

# Copies the program ($1) into a folder of its own ($2, default
# $E2E_TMP/app).
app_install() {
  local dir=${2:-$E2E_TMP/app}
  [[ -x "$1" ]] || fail "program '$1' not found"
  mkdir -p "$dir"
  cp "$1" "$dir/gs-od-editor"
  APP_BIN=$dir/gs-od-editor
  APP_INI=$dir/gs-od-editor.ini
}

# What most scenarios start from: a private JACK server with one capture
# client "monitor" writing to $1, a display without key repeat, and the
# program $2 installed in a folder of its own.
start_monitor_and_install() {
  start_jackd
  start_capture monitor "$1"
  start_xvfb --no-repeat
  app_install "$2"
}

# The same, then the program started, its two start-up messages captured
# and its window given the keyboard focus. A shortfall while jackd logged
# missed cycles of the capture or the program makes the run inconclusive.
start_monitored_app() {
  local evidence
  start_monitor_and_install "$1" "$2"
  app_start
  if ! wait_for_lines "$1" 2 20; then
    if evidence=$(capture_xruns_during "$1"); then
      e2e_inconclusive "start-up sent only: $(capture_hex "$1")
jackd logged missed cycles on the way:
$evidence"
    fi
    fail "start-up sent nothing: $(capture_hex "$1")"
  fi
  xdotool windowfocus --sync "$APP_WID"
}

# Starts the program (with APP_ARGS) under the display and waits for its
# main window.
app_start() {
  APP_RUNS=$((APP_RUNS + 1))
  APP_LOG=$E2E_TMP/app-$APP_RUNS.log
  QT_QPA_PLATFORM=xcb "${APP_PREFIX[@]}" "$APP_BIN" "${APP_ARGS[@]}" >"$APP_LOG" 2>&1 &
  APP_PID=$!
  e2e_track_pid "$APP_PID"
  APP_WID=$(wait_for_window "$MAIN_TITLE" 60) || fail "no main window: $(cat "$APP_LOG")"
}

# Fails when the log ($1, default the last run's) holds a sanitizer report.
check_no_sanitizer_report() {
  local log=${1:-$APP_LOG}
  if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$log"; then
    fail "sanitizer report from the program: $(grep -E -A30 'ERROR:|runtime error:' "$log" | head -60)"
  fi
}

# Visible message boxes, one window id a line.
boxes() {
  xdotool search --onlyvisible --name "$BOX_TITLE" 2>/dev/null || true
}

# Waits up to $1 seconds (default 10) for exactly one message box and
# prints its id; fails when none or more than one shows.
wait_for_box() {
  local tenths=$(( ${1:-10} * 10 )) i list n
  for ((i = 0; i < tenths; i++)); do
    list=$(boxes)
    n=$(grep -c . <<<"$list" || true)
    if ((n > 1)); then fail "$n message boxes at once"; fi
    if ((n == 1)); then
      echo "$list"
      return 0
    fi
    _e2e_alive "$APP_PID" || fail "the program ended: $(tail -40 "$APP_LOG")"
    sleep 0.1
  done
  fail "no message box within ${1:-10}s"
}

# Presses Return in the box ($1) and waits until it is gone.
dismiss_box() {
  local wid=$1 i
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key Return
  for ((i = 0; i < 50; i++)); do
    boxes | grep -qx "$wid" || return 0
    sleep 0.1
  done
  fail "message box $wid did not close"
}

# No box shows for $1 seconds.
expect_no_box() {
  sleep "$1"
  [[ -z "$(boxes)" ]] || fail "unexpected message box"
}

# Clicks at ($1,$2) inside the main window.
click_in_window() {
  xdotool mousemove --window "$APP_WID" "$1" "$2" click 1
}

# The window still answers X requests and is mapped.
expect_responsive() {
  xdotool getwindowname "$APP_WID" >/dev/null || fail "main window gone"
  _e2e_alive "$APP_PID" || fail "the program ended: $(tail -40 "$APP_LOG")"
}

# Waits up to $1 seconds for the program to end; sets APP_STATUS to its
# exit status (call it directly, not in $(...)).
APP_STATUS=""
app_wait_exit() {
  local tenths=$(( ${1:-20} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    _e2e_alive "$APP_PID" || break
    sleep 0.1
  done
  _e2e_alive "$APP_PID" && fail "the program did not end within ${1:-20}s"
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
}

# SIGTERM, then the program must end by itself with status 0 and no
# sanitizer report.
app_stop_clean() {
  kill -TERM "$APP_PID"
  app_wait_exit 30
  check_no_sanitizer_report
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS after SIGTERM: $(tail -40 "$APP_LOG")"
}
