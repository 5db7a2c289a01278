#!/usr/bin/env bash
# The client the program sends to is killed (SIGKILL) while a send-all
# keeps the queue busy, and started again under the same name before the
# queue reaches the device list. The program notices the loss at once:
# what it sends meanwhile (the rest of the send-all, a slider moved) is
# shown as failed in the monitor, not as sent, and no box stops the
# queue; the port that comes back is reopened with the switch sequence
# and the whole sound, the edit made meanwhile included.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool xclip

one=$E2E_TMP/one.txt
again=$E2E_TMP/again.txt
start_app_on_capture_one "$one" "$1"
one_pid=$E2E_LAST_PID

# Under the classic pacing a send-all takes about 5 s.
xdotool key --window "$APP_WID" ctrl+r
wait_capture "$one" 4
kill -KILL "$one_pid"
wait "$one_pid" 2>/dev/null || true
_e2e_untrack "$one_pid"
wait_for_port_gone one:input 5 || fail "the server kept the killed capture's port"
click_at DRIVE_RIGHT_ARROW
start_capture one "$again"

expect_capture "$again" "$GS_RESET
$EFX_TYPE
$(all_parameters 31)
$ASSIGN_OFF
$(tone_selection 1 0)"
expect_no_box 0.1
click_at MONITOR_COPY
lines=$(xclip -o -selection clipboard) || fail "nothing on the clipboard"
app_stop_clean

# From the first failed send to the reopening's reset, nothing shows as
# sent; the drive's move is among the failed.
between=$(sed -n '/\[error3\]$/,/GS reset$/p' <<<"$lines" | sed '$d')
[[ -n "$between" ]] || fail "no send shows as failed: $lines"
if grep -v '\[error3\]$' <<<"$between"; then fail "the lines above went out as sent to a port that had gone"; fi
grep -q '+OD1 Drive = 49  \[error3\]$' <<<"$between" || fail "the drive's move is not shown as failed: $lines"
echo PASS
