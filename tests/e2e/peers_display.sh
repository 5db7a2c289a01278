# Part of peers.sh, which sources it: a private Xvfb display and waits
# for the program's windows.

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
  # Visible ones only: Qt's own hidden windows ("Qt Selection Owner ...")
  # would match a pattern that names the main window by what it is not.
  wid=$(timeout "$secs" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
  [[ -n "$wid" ]] || { echo "no window matching '$pattern' within ${secs}s" >&2; return 1; }
  echo "$wid"
}
