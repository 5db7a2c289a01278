#!/usr/bin/env bash
# The program against a real GS-aware synthesizer: FluidSynth, with the
# small General MIDI soundfont, as the only MIDI device, rendering to a
# WAV file. Program 2 chosen by the up arrow, then play key 'a' held for
# half a second: the synth must take program 2 on channel 1, play note 48
# at velocity 100, release it, and the render must not be silent.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_lsp Xvfb xdotool fluidsynth sox mkfifo

SF2=/usr/share/sounds/sf2/TimGM6mb.sf2
[[ -r "$SF2" ]] || fail "soundfont $SF2 not found (Debian package timgm6mb-soundfont)"

FLUID_LOG=$E2E_TMP/fluidsynth.log
FLUID_WAV=$E2E_TMP/fluidsynth.wav
FLUID_PID=""

# FluidSynth with JACK MIDI in (port fluid:midi_00), audio to a WAV file,
# and its command shell on a fifo held open on fd 7. Device ID 16 (0x10),
# or it ignores the GS messages; verbose, so it logs every channel event.
start_fluidsynth() {
  mkfifo "$E2E_TMP/fluid.fifo"
  fluidsynth -a file -o audio.file.name="$FLUID_WAV" -o audio.file.type=wav \
    -m jack -o midi.jack.id=fluid -o synth.device-id=16 -o synth.verbose=1 \
    -v -g 0.5 -r 48000 "$SF2" <"$E2E_TMP/fluid.fifo" >"$FLUID_LOG" 2>&1 &
  FLUID_PID=$!
  e2e_track_pid "$FLUID_PID"
  exec 7>"$E2E_TMP/fluid.fifo"
  wait_for_port fluid:midi_00 20 || fail "FluidSynth did not start: $(cat "$FLUID_LOG")"
}

# Runs a shell command ($1) and prints the lines it answered (up to 5 s
# for the first line, then until the output stops growing).
fluid_cmd() {
  local before i size
  before=$(wc -l <"$FLUID_LOG")
  echo "$1" >&7
  for ((i = 0; i < 50; i++)); do
    (($(wc -l <"$FLUID_LOG") > before + 1)) && break
    sleep 0.1
  done
  size=-1
  while [[ "$size" != "$(wc -l <"$FLUID_LOG")" ]]; do
    size=$(wc -l <"$FLUID_LOG")
    sleep 0.3
  done
  tail -n +"$((before + 1))" "$FLUID_LOG"
}

# Quits the shell and waits for FluidSynth to finish the WAV file.
stop_fluidsynth() {
  echo quit >&7
  exec 7>&-
  local i
  for ((i = 0; i < 100; i++)); do
    _e2e_alive "$FLUID_PID" || break
    sleep 0.1
  done
  _e2e_alive "$FLUID_PID" && fail "FluidSynth did not quit"
  wait "$FLUID_PID" || true
}

# Waits up to 10 s for a line of the FluidSynth log matching the regex $1.
wait_for_log() {
  local i
  for ((i = 0; i < 100; i++)); do
    grep -Eq "$1" "$FLUID_LOG" && return 0
    sleep 0.1
  done
  fail "FluidSynth never logged /$1/:
$(grep -v -e Preset -e Sample "$FLUID_LOG" | tail -40)"
}

start_jackd
start_fluidsynth
start_xvfb --no-repeat
app_install "$1"
app_start
# The program's output port is connected once it opened the synth.
for ((i = 0; i < 100; i++)); do
  jack_lsp -c 2>/dev/null | grep -A1 '^fluid:midi_00$' | grep -q '^ ' && break
  sleep 0.1
done
jack_lsp -c | grep -A1 '^fluid:midi_00$' | grep -q '^ ' || fail "the program did not connect to FluidSynth: $(jack_lsp -c)"
sleep 0.5  # start-up's two messages

xdotool windowfocus --sync "$APP_WID"
click_at PROGRAM_UP
# Channel, bank, program (0-based).
wait_for_log $'^fluidsynth: prog\t0\t0\t1$'
xdotool keydown a
wait_for_log $'^fluidsynth: noteon\t0\t48\t100'
sleep 0.5
xdotool keyup a
wait_for_log $'^fluidsynth: noteoff\t0\t48'

chan0=$(fluid_cmd channels | grep '^chan 0,' || true)
app_stop_clean
stop_fluidsynth

[[ "$chan0" == "chan 0, Piano 2" ]] || fail "channel 1 does not hold program 2: '$chan0'"
# The note sounded with the chosen program: the last program change on
# channel 1 came before it.
last_prog=$(grep -nE $'^fluidsynth: prog\t0\t' "$FLUID_LOG" | tail -n 1)
note_on=$(grep -nE $'^fluidsynth: noteon\t0\t48\t100' "$FLUID_LOG" | head -n 1)
[[ "${last_prog#*:}" == $'fluidsynth: prog\t0\t0\t1' && ${last_prog%%:*} -lt ${note_on%%:*} ]] ||
  fail "the note did not play with program 2: $(grep -E $'^fluidsynth: (prog|noteo)' "$FLUID_LOG")"

max=$(sox "$FLUID_WAV" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
[[ -n "$max" ]] || fail "sox could not read the render: $(sox "$FLUID_WAV" -n stat 2>&1)"
awk -v m="$max" 'BEGIN { exit !(m > 0.01) }' || fail "the render is silent (maximum amplitude $max)"
echo "PASS (maximum amplitude $max)"
