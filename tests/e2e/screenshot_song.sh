#!/usr/bin/env bash
# Redoes the README's screenshot of a song's effect points:
#   bash tests/e2e/screenshot_song.sh build/src/gs-od-editor [out.png [LANG]]
# (default out: docs/screenshot-song.png). The song is song_file.py's,
# opened with Ctrl+Shift+O, its second point chosen. Runs under a private
# Xvfb and JACK server, like screenshot.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${2:-$here/../../docs/screenshot-song.png}")
source "$here/peers.sh"
source "$here/program.sh"
source "$here/window_input.sh"
source "$here/sound_commands.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool import fc-list python3
fc-list | grep -q IPAPGothic || fail "the IPAPGothic font is missing (fonts-ipafont-gothic)"

# The points list's first row: the panel at (820,8), its list from (0,83).
FIRST_POINT=(900 116)
song=$E2E_TMP/ballad.mid
python3 "$here/song_file.py" write "$song"
start_jackd
start_capture SC-8850 "$E2E_TMP/capture.txt"
start_xvfb --no-repeat
app_install "${1:?usage: screenshot_song.sh path/to/gs-od-editor [out.png [LANG]]}"
printf '%s\r\n' '[window]' 'Height=508' 'Width=820' 'Top=0' 'Left=0' '' '[ui]' "lang=${3:-ja}" '' >"$APP_INI"
app_start
wait_capture "$E2E_TMP/capture.txt" 2
file_dialog ctrl+shift+o '(Open song|曲を開く)' "$song"
wait_capture "$E2E_TMP/capture.txt" 3
click_at FIRST_POINT
xdotool key Down
wait_capture "$E2E_TMP/capture.txt" 4
xdotool mousemove 1200 780
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$APP_WID" "$out"
app_stop_clean
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
