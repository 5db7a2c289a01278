#!/usr/bin/env bash
# The test tools against a private JACK server: the stand-in module keeps
# what DT1 messages write inside its map and nothing else, runs the type
# macro and the GS reset, answers requests with the bytes and checksum a
# module would, after its delay (in parts when told to split them), and
# not at all when silent or asked wrongly; the player's frames and the
# capture's agree; bad command lines are refused. $1: the folder the tools were built in.
set -euo pipefail
export GSOD_TEST_TOOLS=${1:?the folder of the test tools}
source "$(dirname "$0")/../e2e/peers.sh"
source "$(dirname "$0")/standin_tools.sh"
require_test_tools

RATE=48000          # start_jackd's sample rate
DELAY_MS=20         # the stand-in's default reply delay

# How many lines of FILE ($2) match the pattern ($1).
count_lines() {
  grep -c -- "$1" "$2" 2>/dev/null || true
}

# True when every message reached its receiver: the stand-in logged all
# sent to it, the captures hold all it and the player sent.
all_arrived() {
  [[ $(count_lines ' in ' "$E2E_TMP/module.log") == "$sent_to_module" &&
     $(count_lines ' out ' "$E2E_TMP/module.log") == $(count_lines . "$E2E_TMP/replies.txt") &&
     $(count_lines . "$E2E_TMP/direct.txt") == $(count_lines . "$E2E_TMP/play.txt") ]]
}

# A difference is a failure, unless a message was lost on the way and
# jackd logged an xrun of a client (the run is then re-run once).
expect_same() {
  local what=$1 want=$2 got=$3 xruns
  [[ "$want" == "$got" ]] && return 0
  local report="$what: want
$want
got
$got"
  if ! all_arrived; then
    xruns=$(grep -h "JackEngine::XRun: client = .* was not finished" "$E2E_TMP"/jackd-*.log || true)
    [[ -n "$xruns" ]] && e2e_inconclusive "a message was lost, and jackd logged xruns. $report"
  fi
  fail "$report"
}

# --- Bad command lines end with status 2, before any JACK call. --------
while IFS='|' read -r tool args; do
  status=0
  eval "set -- $args"
  "$GSOD_TEST_TOOLS/$tool" "$@" >/dev/null 2>&1 || status=$?
  ((status == 2)) || fail "$tool $args: status $status, not 2"
done <<'EOF'
gs_standin_module|--device 0x20
gs_standin_module|--device ten
gs_standin_module|--reply-delay-ms -1
gs_standin_module|--reply-split 0
gs_standin_module|--name
gs_standin_module|--bogus
jack_midi_play|
jack_midi_play|"9G 00"
jack_midi_play|"90 3"
jack_midi_play|--gap-ms x "90 3C 64"
jack_midi_play|+x "90 3C 64"
jack_midi_play|--to
jack_midi_stamp|--timeout-ms
jack_midi_stamp|extra
EOF

start_jackd
start_standin module "$E2E_TMP"
start_stamp replies "$E2E_TMP/replies.txt" --from module:out
start_stamp direct "$E2E_TMP/direct.txt"
sent_to_module=0
# Plays the messages ($@) into the stand-in and counts them.
to_module() {
  midi_play --name kbd --to module:in "$@" >/dev/null || fail "the player failed on: $*"
  sent_to_module=$((sent_to_module + $#))
}

# --- The player: its schedule in frames, the capture's frames alike. ---
midi_play --name kbd --to module:in --to direct:in --gap-ms 10 "90 3C 64" +100 "E0 00 50" "80 3C 40" \
  >"$E2E_TMP/play.txt" || fail "the player failed"
sent_to_module=3
expect_same "played messages" $'90 3C 64\nE0 00 50\n80 3C 40' "$(stamped_hex "$E2E_TMP/play.txt")"
read -r -a frames <<<"$(awk '{ printf "%s ", $2 }' "$E2E_TMP/play.txt")"
((frames[1] - frames[0] == (10 + 100) * RATE / 1000 && frames[2] - frames[1] == 10 * RATE / 1000)) ||
  fail "the player's frames ${frames[*]} are not 110 ms and 10 ms apart"
wait_for_stamps "$E2E_TMP/direct.txt" 3 || true
expect_same "the capture of the played messages (frame, bytes)" \
  "$(cut -d ' ' -f 2- "$E2E_TMP/play.txt")" "$(cut -d ' ' -f 2- "$E2E_TMP/direct.txt")"
# The receiver runs after the sender in the cycle both stamp.
paste -d ' ' "$E2E_TMP/play.txt" "$E2E_TMP/direct.txt" | awk '{ d = $(NF / 2 + 1) - $1
  if (d < 0) bad = 1; printf "sent -> captured in the same cycle: %d us later\n", d } END { exit bad }' ||
  fail "a capture's time lies before the player's"

# --- Power-on map, and the expected one kept alongside. ----------------
declare -A want_map
power_on() {
  local i
  for ((i = 0; i < 0x20; i++)); do want_map[$(printf '40 03 %02X' $i)]=00; done
  want_map['40 03 17']=28 want_map['40 03 1C']=40 want_map['40 03 1E']=40 want_map['40 03 1F']=01
  for i in 0 1 2 3 4 5 6 7 8 9 A B C D E F; do want_map["40 4$i 22"]=00; done
}
# Sets the bytes ($2...) from 40 03 $1 on.
want_effect() {
  local at=$((0x$1)) b
  shift
  for b in "$@"; do want_map[$(printf '40 03 %02X' $at)]=$b; at=$((at + 1)); done
}
want_text() {
  local i
  for ((i = 0; i < 0x20; i++)); do printf '40 03 %02X = %s\n' $i "${want_map[$(printf '40 03 %02X' $i)]}"; done
  for i in 0 1 2 3 4 5 6 7 8 9 A B C D E F; do echo "40 4$i 22 = ${want_map["40 4$i 22"]}"; done
}
OD1OD2=(00 30 01 01 00 01 4C 03 01 00 00 00 00 00 00 40 60 40 54 7F)
OVERDRIVE=(30 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 40 40 40 60)
NUMBERED=(01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14)
THRU=(00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00)
power_on
standin_dump module "$E2E_TMP/module.dump"
expect_same "the power-on dump" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"

# --- DT1: inside the map kept, anything else dropped. ------------------
to_module "$(gs_dt1 40 03 00 11 03)" "$(gs_dt1 40 03 04 7F)" "$(gs_dt1 40 03 12 10 20 30 40)" \
  "$(gs_dt1 40 03 1E 11 00 55)" "$(gs_dt1 40 41 22 01)" "$(gs_dt1 40 40 22 01)" \
  "$(GS_DEVICE=7F gs_dt1 40 4F 22 01)" "$(GS_DEVICE=11 gs_dt1 40 42 22 01)" \
  "F0 41 10 42 12 40 03 05 02 00 F7" "$(gs_dt1 40 41 23 05)" "$(gs_dt1 40 03 20 05)" \
  "F0 41 10 42 12 40 03 05 F7" "F0 43 10 4C 00 00 7E 00 F7" "$(gs_dt1 40 00 7F 7F)"
want_effect 00 11 03
want_effect 03 "${OD1OD2[@]}"
want_effect 04 7F
want_effect 12 10 20 30 40
want_effect 1E 11 00
want_map['40 41 22']=01 want_map['40 40 22']=01 want_map['40 4F 22']=01
standin_dump module "$E2E_TMP/module.dump"
expect_same "the dump after DT1 messages" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"

# --- RQ1: the bytes asked for, clipped to the map; else no answer. -----
# Replies fall due in order, so one to an ignored request would come
# before the last reply.
block=()
for ((i = 0; i < 0x20; i++)); do block+=("${want_map[$(printf '40 03 %02X' $i)]}"); done
to_module "$(gs_rq1 40 03 00 00 00 20)" "$(gs_rq1 40 03 1E 00 00 10)" \
  "F0 41 10 42 11 40 03 00 00 00 02 00 F7" "$(gs_rq1 40 03 20 00 00 01)" "$(gs_rq1 40 00 7F 00 00 01)" \
  "$(GS_DEVICE=11 gs_rq1 40 03 00 00 00 02)" "$(gs_rq1 40 03 00 00 00 00)" "$(gs_rq1 40 41 23 00 00 01)" \
  "$(gs_rq1 40 4F 22 00 00 01)" "$(GS_DEVICE=7F gs_rq1 40 41 22 00 00 01)"
wait_for_stamps "$E2E_TMP/replies.txt" 4 || true
expect_same "the replies" "$(gs_dt1 40 03 00 "${block[@]}")
$(gs_dt1 40 03 1E 11 00)
$(gs_dt1 40 4F 22 01)
$(gs_dt1 40 41 22 01)" "$(stamped_hex "$E2E_TMP/replies.txt")"
# Each reply not before its request plus the delay (the log's stamps).
awk -v d=$((DELAY_MS * 1000)) 'BEGIN { n = 0; m = 0 } $3 == "in" { asked[n++] = $1 }
  $3 == "out" { late = $1 - asked[m]; m++; printf "reply after %.1f ms\n", late / 1000; if (late < d) bad = 1 }
  END { exit bad || m != 4 }' < <(grep -E '( in F0 41 (10|7F) 42 11 (40 03 00 00 00 20|40 03 1E|40 4F 22|40 41 22 00 00 01)| out )' \
  "$E2E_TMP/module.log") || fail "not four replies, each no sooner than its request plus $DELAY_MS ms"

# --- The type macro: parameters 1-20 only, on the type's second byte. --
while read -r msb lsb defaults; do
  declare -n params=$defaults
  to_module "$(gs_dt1 40 03 00 "$msb")"
  want_effect 00 "$msb"
  standin_dump module "$E2E_TMP/module.dump"
  expect_same "the dump after the type's first byte $msb alone" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"
  to_module "$(gs_dt1 40 03 01 "$lsb")"
  want_effect 01 "$lsb" "${want_map['40 03 02']}" "${params[@]}"
  standin_dump module "$E2E_TMP/module.dump"
  expect_same "the dump after type $msb $lsb" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"
  unset -n params
done <<'EOF'
01 40 NUMBERED
01 10 OVERDRIVE
00 00 THRU
EOF
# Type and parameters in one message: the later bytes land after the macro.
to_module "$(gs_dt1 40 03 00 11 03 00 05)"
want_effect 00 11 03 00 05 "${OD1OD2[@]:1}"
standin_dump module "$E2E_TMP/module.dump"
expect_same "the dump after a type with parameters" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"

# --- GS reset; then the dump SIGTERM writes. ---------------------------
to_module "$(gs_dt1 40 00 7F 00)"
power_on
standin_dump module "$E2E_TMP/module.dump"
expect_same "the dump after a GS reset" "$(want_text)" "$(cat "$E2E_TMP/module.dump")"
to_module "$(gs_dt1 40 43 22 01)"
want_map['40 43 22']=01
rm -f "$E2E_TMP/module.dump"
stop_standin module
expect_same "the dump written at SIGTERM" "$(want_text)" "$(cat "$E2E_TMP/module.dump" 2>/dev/null)"
expect_same "messages in the log" "$sent_to_module" "$(grep -c ' in ' "$E2E_TMP/module.log")"

# --- Silent: takes data, answers nothing. ------------------------------
start_standin quiet "$E2E_TMP" --silent --device 0x11
start_stamp quiet-replies "$E2E_TMP/quiet.txt" --from quiet:out
midi_play --to quiet:in "$(GS_DEVICE=11 gs_rq1 40 03 00 00 00 20)" "$(GS_DEVICE=11 gs_dt1 40 41 22 01)" \
  >/dev/null || fail "the player failed"
standin_dump quiet "$E2E_TMP/quiet.dump"
grep -qx '40 41 22 = 01' "$E2E_TMP/quiet.dump" || fail "the silent stand-in dropped a DT1 to device 11"
sleep 0.5   # many times the reply delay
[[ ! -s "$E2E_TMP/quiet.txt" ]] || fail "the silent stand-in answered: $(cat "$E2E_TMP/quiet.txt")"
! grep -q ' out ' "$E2E_TMP/quiet.log" || fail "the silent stand-in logged an answer"

# --- Split: the block's answer in DT1s of at most 12 bytes, in order. ---
start_standin split "$E2E_TMP" --reply-split 12
start_stamp split-replies "$E2E_TMP/split.txt" --from split:out
midi_play --to split:in "$(gs_rq1 40 03 00 00 00 20)" "$(gs_rq1 40 4F 22 00 00 01)" >/dev/null ||
  fail "the player failed"
wait_for_stamps "$E2E_TMP/split.txt" 4 || true
power_on
block=()
for ((i = 0; i < 0x20; i++)); do block+=("${want_map[$(printf '40 03 %02X' $i)]}"); done
[[ "$(stamped_hex "$E2E_TMP/split.txt")" == "$(gs_dt1 40 03 00 "${block[@]:0:12}")
$(gs_dt1 40 03 0C "${block[@]:12:12}")
$(gs_dt1 40 03 18 "${block[@]:24:8}")
$(gs_dt1 40 4F 22 00)" ]] || fail "the split answers: $(stamped_hex "$E2E_TMP/split.txt")"
echo PASS
