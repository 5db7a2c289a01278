# Helpers for the scenarios of the program's MIDI input (thru, MIDI
# learn), on top of peers.sh, program.sh and ../support/standin_tools.sh:
# the program's output captured by jack_midi_stamp, whose stamps compare
# with those jack_midi_play prints for what it sent, and keyboards played
# into the program's input.
#
#   start_stamp monitor "$cap"            # the program's output, stamped
#   start_idle_keyboard keyboard          # keyboard:out, which never plays
#   write_input_ini keyboard:out          # output monitor:in, that input
#   app_start
#   in_port=$(wait_for_input_port keyboard:out)
#   midi_play --name keys --to "$in_port" "90 3C 64" >"$E2E_TMP/played.txt"
#
# Stamped lines: <CLOCK_MONOTONIC us> <JACK frame> <hex bytes>, upper case.

# The program's output port, as the settings file names it.
MONITOR_PORT=monitor:in

# Starts a keyboard that never plays as client $1 (port $1:out): a source
# for the program's input that stays while other players come and go.
# (jack_midiseq with its one note past the end of its loop.)
start_idle_keyboard() {
  require_tool jack_midiseq
  jack_midiseq "$1" 48000 48000 60 1 >"$E2E_TMP/$1.log" 2>&1 &
  e2e_track_pid $!
  wait_for_active_output "$1:out" || fail "keyboard '$1' did not start: $(cat "$E2E_TMP/$1.log")"
}

# Waits up to 10 s until the output port ($1) belongs to an active client,
# by connecting it to the capture $MONITOR_PORT and back (port_active
# probes input ports only).
wait_for_active_output() {
  local i
  wait_for_port "$1" || return 1
  for ((i = 0; i < 100; i++)); do
    if jack_connect "$1" "$MONITOR_PORT" >/dev/null 2>&1; then
      jack_disconnect "$1" "$MONITOR_PORT" >/dev/null 2>&1 || true
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Writes the program's settings file: output $MONITOR_PORT, input $1, and
# the lines given on standard input after the [dev] section's.
write_input_ini() {
  { printf '[dev]\ngakki=%s\ninput=%s\n' "$MONITOR_PORT" "$1"; cat; } | sed 's/$/\r/' >"$APP_INI"
}

# Waits up to 20 s until the source port ($1) is connected to the program
# and prints the program's port it is connected to.
wait_for_input_port() {
  local i port
  for ((i = 0; i < 200; i++)); do
    port=$(jack_lsp -c "$1" 2>/dev/null | sed -n 's/^ \+\(gs-od-editor[^:]*:.*\)$/\1/p' | head -n 1)
    [[ -n "$port" ]] && { echo "$port"; return 0; }
    sleep 0.1
  done
  echo "the program did not connect to '$1'" >&2
  return 1
}

# Waits until the stamped capture ($1) holds a line matching the regex
# ($2), up to $3 seconds (default 10).
wait_for_stamped() {
  local tenths=$(( ${3:-10} * 10 )) i
  for ((i = 0; i < tenths; i++)); do
    grep -Eq -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# The xruns jackd logged in this run, one a line; true when there is any.
# A message late or lost where a client missed a cycle says nothing
# about the program.
jack_xruns() {
  grep -h "JackEngine::XRun: client = .* was not finished" "$E2E_TMP"/jackd-*.log 2>/dev/null
}

# Fails with the message ($*), or, when jackd logged an xrun in this run,
# re-runs the scenario once (see e2e_inconclusive).
fail_unless_xrun() {
  local xruns
  if xruns=$(jack_xruns); then
    e2e_inconclusive "$*
jackd logged missed cycles during the run:
$xruns"
  fi
  fail "$*"
}

# The checksum-closed DT1 of "+OD1 Drive" (40 03 04) at the value $1
# (hex), as the stamped lines write it.
drive_dt1() {
  gs_dt1 40 03 04 "$1"
}
