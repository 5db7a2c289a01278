#!/usr/bin/env bash
# A module that is both the program's output and its input (the stand-in
# module) is killed (SIGKILL) while a send-all keeps the queue busy, and
# started again under its name. The program reopens its output with the
# switch sequence and the whole sound (the slider moved meanwhile
# included) and listens to it
# again: the module holds what the window shows, and a read-back gets its
# replies.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
source "$(dirname "$0")/sound_commands.sh"
source "$(dirname "$0")/../support/standin_tools.sh"
source "$(dirname "$0")/readback.sh"
require_tool jackd jack_midi_dump jack_lsp jack_connect Xvfb xdotool xclip

start_program_on_module "$1" "$E2E_TMP/reads.txt" ""

# Under the classic pacing a send-all takes about 5 s.
since=$EPOCHREALTIME
xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+r
wait_module_count in 4 15 "$since"
module_pid=${STANDIN_PIDS[module]}
kill -KILL "$module_pid"
wait "$module_pid" 2>/dev/null || true
_e2e_untrack "$module_pid"
unset "STANDIN_PIDS[module]"
wait_for_port_gone "$MODULE_IN" 5 || fail "the server kept the killed module's port"
click_at DRIVE_RIGHT_ARROW
since=$EPOCHREALTIME
start_standin module "$E2E_TMP"

# The reset, then the whole sound: the type, 16 parameters, part 1's
# assign, the tone (4 messages).
wait_module_count in 23 20 "$since"
wait_listening
expect_window_is_module
since=$EPOCHREALTIME
xdotool windowfocus --sync "$APP_WID"
xdotool key ctrl+shift+r
# The whole effect block in one answer, then every part's assign.
wait_module_count out 17 20 "$since"
wait_for_sound "$(sound_with '03 04' 'F0 41 10 42 12 40 03 04 31 08 F7')" 5 "$since"
expect_no_box 0.1
app_stop_clean
echo PASS
