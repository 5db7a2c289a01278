#!/usr/bin/env bash
# An independent GS synthesizer hears what the program sends. For each
# insertion-effect type TiMidity++ implements, the program starts twice
# from a settings file holding that type, assigned to the first part, with
# one parameter at either of two values. What it sent each time, as
# captured on the wire, becomes a MIDI file with a note held for two
# seconds on channel 1 (the note and its timing added here), and
# TiMidity++ renders it with its insertion effect switched on. The two
# renders must differ as the parameter says.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
source "$(dirname "$0")/window_input.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool timidity sox cc awk

HERE=$(cd "$(dirname "$0")" && pwd)
DATA=$HERE/../../data/effect-types.tsv
SF2=/usr/share/sounds/sf2/TimGM6mb.sf2
[[ -r "$DATA" ]] || fail "effect description $DATA not found"
[[ -r "$SF2" ]] || fail "soundfont $SF2 not found (Debian package timgm6mb-soundfont)"

# type | offset | value A | value B | note | how A sounds against B.
# Only parameters TiMidity++ 2.14 applies (reverb.c), at values other than
# the type's default: the program sends only what differs from it.
#   louder:     the RMS level of A is higher
#   brighter:F  A has more of its level above F Hz
#   left:       A leans further to the left channel
#   differ:     the difference of the two renders is clearly not silence
# The soundfont's piano has next to nothing above 2.5 kHz.
CASES=(
  # Low Gain +12 dB against -12 dB (shelf at 400 Hz) on C2.
  "01 00|04|76|52|36|louder"
  # Drive 127 against 0: the band above 500 Hz is driven 5 times, not once.
  "01 10|03|127|0|48|louder"
  # Pan L32 against R32 (both channels keep some sound).
  "01 11|15|32|96|48|left"
  # Balance all wet against all dry. TiMidity's own default Balance is 0
  # (all dry), and the program does not send its default 64, so no other
  # parameter of this type is heard. Its six taps sit at mirrored pans
  # with equal delays and add up to a mono, barely modulated copy: no
  # direction is sure beyond "not the dry sound".
  "01 40|12|127|0|48|differ"
  # Lo-Fi Type 9 against 1: 18 low bits cut instead of 2; the
  # quantization noise fills the band above the piano's.
  "01 72|04|8|0|48|brighter:3000"
  # Cutoff of the low-pass filter on the wet sound: 8 kHz against 250 Hz.
  "01 73|05|127|0|48|brighter:1000"
  # +OD1 Drive 127 against 0 (OD1 takes the left input).
  "11 03|04|127|0|48|louder"
)
# How far A must be from B for the three directions, in dB; a level no
# render of a sounding note falls below; how far below the render the
# difference of an ignored parameter (exactly silence) lies, at least.
MIN_STEP_DB=1
MIN_LEVEL_DB=-90
MAX_DIFF_BELOW_DB=40
# Ticks of the MIDI file (480 a quarter at 120 bpm: 960 a second):
# between two captured messages, before the note, the note, the tail.
GAP_TICKS=24
LEAD_TICKS=200
NOTE_TICKS=1920
TAIL_TICKS=480

# ---- the effect description --------------------------------------------

# Lines "OFFSET MIN MAX DEFAULT" of every setting of type $1 the window
# shows, in the settings file's order; fails for a type it lacks.
shown_settings() {
  awk -F'\t' -v type="$1" '
    function def(d) { sub(/\?$/, "", d); return d }
    $1 == "common" { common[$2] = $4 " " $5 " " def($6) }
    $1 == "type" { on = $2 == type; if (on) found = 1; next }
    $1 == "category" { on = 0 }
    on && $1 == "param" { print $2, $4, $5, def($6) }
    on && $1 == "show" { print $2, common[$2] }
    END { exit !found }' "$DATA" || fail "the effect description has no type $1"
}

# The defaults of the controller row's settings, comma-separated.
control_defaults() {
  awk -F'\t' '
    $1 == "common" { d = $6; sub(/\?$/, "", d); common[$2] = d }
    $1 == "controls" { n = split($2, o, " "); for (i = 1; i <= n; i++) printf "%s%s", (i > 1 ? "," : ""), common[o[i]] }' "$DATA"
}

# "Type name: caption" of setting $2 of type $1.
setting_name() {
  awk -F'\t' -v type="$1" -v offset="$2" '
    $1 == "type" { on = $2 == type; if (on) name = $3; next }
    on && $1 == "param" && $2 == offset { print name ": " $3; exit }' "$DATA"
}

# The type's shown values with setting $2 at $3, comma-separated.
values_with() {
  local type=$1 offset=$2 value=$3 o min max d out="" hit=0
  while read -r o min max d; do
    if [[ "$o" == "$offset" ]]; then
      ((value >= min && value <= max)) || fail "$type $offset: $value is outside $min..$max"
      d=$value hit=1
    fi
    out+=${out:+,}$d
  done < <(shown_settings "$type")
  ((hit)) || fail "the effect description shows no setting $offset for type $type"
  echo "$out"
}

# ---- messages and MIDI files --------------------------------------------

# A Roland DT1 to device 10h as capture_hex prints it: address bytes and
# data given as hex words ("40 03 04 7f").
dt1() {
  local sum=0 b out=""
  for b in "$@"; do
    sum=$((sum + 16#$b))
    out+=" $(printf '%02x' $((16#$b)))"
  done
  echo "f0 41 10 42 12${out} $(printf '%02x' $(((128 - sum % 128) % 128))) f7"
}

# A number as a MIDI variable-length quantity, in hex words.
vlq() {
  local n=$1 out
  out=$(printf '%02x' $((n & 127)))
  for ((n >>= 7; n > 0; n >>= 7)); do out="$(printf '%02x' $(((n & 127) | 128))) $out"; done
  echo "$out"
}

# A format-0 MIDI file ($2) of the messages in file $1 (one a line, as
# capture_hex prints them), GAP_TICKS apart, then note $3 on channel 1.
midi_file() {
  local in=$1 out=$2 note=$3 track="" line key words
  while read -r line; do
    [[ -n "$line" ]] || continue
    if [[ "$line" == f0* ]]; then
      words=$(wc -w <<<"$line")
      track+="$(vlq $GAP_TICKS) f0 $(vlq $((words - 1))) ${line#f0 } "
    else
      track+="$(vlq $GAP_TICKS) $line "
    fi
  done <"$in"
  key=$(printf '%02x' "$note")
  track+="$(vlq $LEAD_TICKS) 90 $key 64 $(vlq $NOTE_TICKS) 80 $key 40 $(vlq $TAIL_TICKS) ff 2f 00"
  local n
  n=$(wc -w <<<"$track")
  local hex="4d 54 68 64 00 00 00 06 00 00 00 01 01 e0 4d 54 72 6b"
  hex+=" $(printf '%02x %02x %02x %02x' $((n >> 24 & 255)) $((n >> 16 & 255)) $((n >> 8 & 255)) $((n & 255))) $track"
  # %b turns each \xHH into its byte.
  printf '%b' "$(sed -E 's/([0-9a-f]{2}) ?/\\x\1/g' <<<"$hex")" >"$out"
}

# ---- the program --------------------------------------------------------

cap=$E2E_TMP/monitor.txt
start_jackd
start_capture monitor "$cap"
start_xvfb --no-repeat
app_install "$1"
CONTROLS=$(control_defaults)

# True when every line of $1 comes in $2, in that order (others may come
# between).
in_order() {
  WANT=$1 awk 'BEGIN { n = split(ENVIRON["WANT"], w, "\n"); i = 1 }
    i <= n && $0 == w[i] { i++ }
    END { exit !(i > n) }' <<<"$2"
}

# Starts the program with type $1 assigned to the first part and setting
# $2 at $3, and writes what it sent before it was stopped to file $4. The
# render needs all of it: the GS reset, the type, the setting and the
# assign, in that order; a run whose capture lacks one while jackd logged
# missed cycles is inconclusive.
capture_run() {
  local type=$1 offset=$2 value=$3 out=$4 values before started want type_msg param_msg i got
  values=$(values_with "$type" "$offset" "$value")
  printf '%s\n' '[effect]' "values=$values" 'assign=1' 'active_slot=A' "other_slot=$values,1" \
    'format=2' "type=$type" 'parts=1' "controls=$CONTROLS" "other_type=$type" 'other_parts=1' \
    "other_controls=$CONTROLS" >"$APP_INI"
  type_msg=$(dt1 40 03 00 "${type% *}" "${type#* }")
  param_msg=$(dt1 40 03 "$offset" "$(printf '%x' "$value")")
  want="$GS_RESET
$type_msg
$param_msg
$ASSIGN_ON"
  before=$(capture_hex "$cap" | wc -l)
  started=$EPOCHREALTIME
  app_start
  for ((i = 0; i < 200; i++)); do
    got=$(capture_hex "$cap" | tail -n +$((before + 1)))
    in_order "$want" "$got" && break
    sleep 0.1
  done
  app_stop_clean
  # The shutdown's assign off closes the run: everything before it in the
  # capture belongs to the run, and nothing after it does.
  for ((i = 0; i < 100; i++)); do
    [[ "$(capture_hex "$cap" | tail -n 1)" == "$ASSIGN_OFF" ]] && break
    sleep 0.1
  done
  capture_hex "$cap" | tail -n +$((before + 1)) >"$out"
  [[ "$(tail -n 1 "$out")" == "$ASSIGN_OFF" ]] && sed -i '$d' "$out"

  local what evidence
  if ! in_order "$want" "$(cat "$out")"; then
    what="type $type with $offset at $value: the program did not send, in this order (a value equal to the type's default is not sent)
$want
it sent:
$(cat "$out")"
    if evidence=$(_e2e_xruns_between "$cap" "$started" "$EPOCHREALTIME"); then
      e2e_inconclusive "$what
jackd logged missed cycles on the way while it ran:
$evidence"
    fi
    fail "$what"
  fi
}

# ---- TiMidity++ ---------------------------------------------------------

cc -shared -fPIC -o "$E2E_TMP/insertion_on.so" "$HERE/timidity_insertion_on.c" ||
  fail "could not build the TiMidity++ preload"
printf 'soundfont %s\n' "$SF2" >"$E2E_TMP/timidity.cfg"
RENDER_PIDS=()

# Renders MIDI file $1 to WAV file $2 in the background: its own config
# (Debian's names fluid-soundfont-gm, left uninstalled), the system reverb and chorus off so only the
# insertion effect shapes the sound, and no noise shaping, which would
# lay a floor of noise over the top octaves.
render() {
  LD_PRELOAD=$E2E_TMP/insertion_on.so timidity -c "$E2E_TMP/timidity.cfg" -EFreverb=d -EFchorus=d \
    -EFns=0 -Ow -o "$2" "$1" >"$2.log" 2>&1 &
  RENDER_PIDS+=($!)
  e2e_track_pid $!
}

# RMS level in dB of what `sox ARGS... stats` reads ("-inf" for silence).
rms_db() {
  local out
  out=$(sox "$@" stats 2>&1) || fail "sox $* failed: $out"
  awk '/^RMS lev dB/ { print $4; found = 1 } END { exit !found }' <<<"$out" ||
    fail "no RMS level from sox $*: $out"
}

# RMS level in dB of WAV file $1 after the sox effects in $2...
level() {
  local file=$1
  shift
  rms_db "$file" -n "$@"
}

# The figure a measure ($2) compares, of WAV file $1.
figure() {
  case $2 in
    louder) level "$1" ;;
    brighter:*) awk -v hi="$(level "$1" sinc "${2#*:}")" -v all="$(level "$1")" 'BEGIN { print hi - all }' ;;
    left) awk -v l="$(level "$1" remix 1)" -v r="$(level "$1" remix 2)" 'BEGIN { print l - r }' ;;
    *) fail "no measure '$2'" ;;
  esac
}

# ---- the cases ----------------------------------------------------------

for row in "${CASES[@]}"; do
  IFS='|' read -r type offset va vb note measure <<<"$row"
  for v in "$va" "$vb"; do
    run=$E2E_TMP/${type// /}-$offset-$v
    capture_run "$type" "$offset" "$v" "$run.hex"
    midi_file "$run.hex" "$run.mid" "$note"
    render "$run.mid" "$run.wav"
  done
done
for pid in "${RENDER_PIDS[@]}"; do
  wait "$pid" || fail "TiMidity++ failed: $(cat "$E2E_TMP"/*.wav.log)"
  _e2e_untrack "$pid"
done

report=()
for row in "${CASES[@]}"; do
  IFS='|' read -r type offset va vb note measure <<<"$row"
  name=$(setting_name "$type" "$offset")
  a=$E2E_TMP/${type// /}-$offset-$va.wav
  b=$E2E_TMP/${type// /}-$offset-$vb.wav
  for w in "$a" "$b"; do
    awk -v x="$(level "$w")" -v min=$MIN_LEVEL_DB 'BEGIN { exit !(x + 0 > min) }' ||
      fail "$name: the render $(basename "$w") is silent ($(level "$w") dB)"
  done
  if [[ $measure == differ ]]; then
    fa=$(level "$a")
    fb=$(rms_db -m -v 1 "$a" -v -1 "$b" -n)
    line="$name $va against $vb: renders differ (A $fa dB, A-B $fb dB)"
    awk -v a="$fa" -v d="$fb" -v most=$MAX_DIFF_BELOW_DB 'BEGIN { exit !(d != "-inf" && a - d < most) }' ||
      fail "$line: TiMidity++ did not hear the change"
  else
    fa=$(figure "$a" "$measure")
    fb=$(figure "$b" "$measure")
    what=${measure%%:*}
    [[ $measure == *:* ]] && what+=" above ${measure#*:} Hz"
    line="$name $va against $vb: $what ($fa against $fb dB)"
    awk -v a="$fa" -v b="$fb" -v step=$MIN_STEP_DB 'BEGIN { exit !(a - b >= step) }' ||
      fail "$line: not ${measure%%:*} by $MIN_STEP_DB dB"
  fi
  report+=("$line")
done
printf '%s\n' "${report[@]}"
echo PASS
