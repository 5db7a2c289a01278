#!/usr/bin/env bash
# The effect description's generator refuses a bad line with its number,
# so a wrong edit of the data never builds:
#   generator_test.sh CMAKE GENERATOR
set -uo pipefail
cmake_bin=${1:?usage: generator_test.sh CMAKE GENERATOR}
generator=${2:?usage: generator_test.sh CMAKE GENERATOR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
T=$'\t'

# A description the generator takes; each case appends lines to it.
good="common${T}17${T}To Rev${T}0${T}127${T}40${T}number${T}-
controls${T}17
block${T}OD${T}Overdrive
table${T}ms${T}ms${T}0${T}1,2
table${T}ms${T}ms${T}2${T}5
type${T}01 40${T}Chorus
flow${T}OD:03${T}-
group${T}Main
param${T}03${T}Time${T}0${T}2${T}1?${T}table:ms${T}-
show${T}17"

# name | lines added after the good ones | text the error must hold ("" = must build)
run_case() {
  local name=$1 extra=$2 want=$3 out status
  printf '%s\n%s\n' "$good" "$extra" >"$tmp/in.tsv"
  out=$("$cmake_bin" -DINPUT="$tmp/in.tsv" -DOUTPUT="$tmp/out.cpp" -DFUNCTION=rows \
    -P "$generator" 2>&1)
  status=$?
  if [[ -z "$want" ]]; then
    if ((status != 0)); then
      echo "FAIL $name: refused: $out"
      failures=$((failures + 1))
    fi
  elif ((status == 0)) || [[ "$out" != *"$want"* ]]; then
    echo "FAIL $name: wanted an error with '$want', got status $status: $out"
    failures=$((failures + 1))
  fi
}

run_case "good description" "start${T}01 40" ""
run_case "unknown readout" "param${T}04${T}X${T}0${T}1${T}0${T}slider${T}-" "in.tsv:11: unknown readout"
run_case "table not there" "param${T}04${T}X${T}0${T}1${T}0${T}table:hz${T}-" "in.tsv:11: no table 'hz'"
run_case "table after a type" "table${T}hz${T}Hz${T}0${T}1" "in.tsv:11: tables come before the types"
run_case "default above max" "param${T}04${T}X${T}0${T}1${T}2${T}number${T}-" "in.tsv:11: expected MIN <= DEFAULT"
run_case "type twice" "type${T}01 40${T}Again" "in.tsv:11: a second type 01 40"
run_case "start not described" "start${T}7F 00" "in.tsv:11: the start type is not described"
run_case "offset outside" "param${T}20${T}X${T}0${T}1${T}0${T}number${T}-" "in.tsv:11: offset 20 lies outside"
run_case "control 3" "param${T}04${T}X${T}0${T}1${T}0${T}number${T}3" "in.tsv:11: not a common"
run_case "block after a type" "block${T}EQ${T}Equalizer" "in.tsv:11: the blocks come before the types"

# Response curves: settings that read as the filter needs them, after the
# type's other rows.
bands="param${T}04${T}Gain${T}52${T}76${T}64${T}offset:64:dB${T}-
param${T}05${T}Freq${T}0${T}1${T}0${T}choices:200Hz,4kHz${T}-
param${T}06${T}Q${T}0${T}1${T}0${T}choices:0.5,1.0${T}-
param${T}07${T}Fil${T}0${T}1${T}0${T}choices:Off,LPF${T}-"
# The bands are the output of the type's one-block flow.
plain=$good
good="${good/flow${T}OD:03${T}-/flow${T}OD:03${T}04-07}"
curve() { printf '%s\ncurve%s' "$bands" "$(printf '\t%s' "$@")"; }
run_case "curves" "$(curve peak 05 04 06)
curve${T}lowshelf${T}400Hz${T}04${T}-
curve${T}07:-,lowpass${T}05${T}-${T}-" ""
run_case "curve kind unknown" "$(curve bandpass 05 - -)" "in.tsv:15: unknown filter kind 'bandpass'"
run_case "curve peak without gain" "$(curve peak 05 - 06)" "in.tsv:15: a peak needs a gain setting"
run_case "curve low-pass with gain" "$(curve lowpass 05 04 -)" "in.tsv:15: a lowpass has no gain"
run_case "curve frequency in ms" "$(curve lowpass 03 - -)" "in.tsv:15: the curve's frequency 03 reads '1ms'"
run_case "curve frequency from a gain" "$(curve lowpass 04 - -)" "'offset:64:dB', not a"
run_case "curve fixed frequency too low" "$(curve lowshelf 10Hz 04 -)" "in.tsv:15: a curve's frequency lies within 20..20000 Hz"
run_case "curve gain not in dB" "$(curve peak 05 06 -)" "in.tsv:15: the curve's gain 06 does not read in dB"
run_case "curve Q not a number" "$(curve peak 05 04 05)" "in.tsv:15: the curve's Q 05 reads '200Hz', not a number"
run_case "curve setting elsewhere" "$(curve lowpass 09 - -)" "in.tsv:15: the curve's frequency 09 is not a param"
run_case "curve kind per choice" "$(curve 07:lowpass 05 - -)" "in.tsv:15: the curve's kind setting 07 must have a"
run_case "param after a curve" "$(curve peak 05 04 06)
param${T}08${T}X${T}0${T}1${T}0${T}number${T}-" "in.tsv:16: the curve lines end a type's rows"
run_case "curve of the type before" "$(curve peak 05 04 06)
type${T}01 41${T}Other
flow${T}-${T}-
group${T}Main
curve${T}lowpass${T}05${T}-${T}-" "in.tsv:19: the curve's frequency 05 is not a param"
good=$plain

# Cases that change a line of the good description.
base=$good
good="${base/block${T}OD${T}Overdrive/block${T}OD${T}Overdrive
block${T}OD${T}Again}"
run_case "block twice" "" "in.tsv:4: a second block 'OD'"
good="${base/controls${T}17/controls${T}17 1B}"
run_case "control not a common setting" "" "in.tsv:2: control 1B is not a common setting above"

# A table that does not go on where it stopped.
good="${base/table${T}ms${T}ms${T}2${T}5/table${T}ms${T}ms${T}3${T}5}"
run_case "table with a gap" "" "in.tsv:5: table 'ms' goes on at 2, not 3"

# A flow line: its blocks known, every parameter in one of them or in the
# output, every block holding one, branches well formed.
block2="block${T}OD${T}Overdrive
block${T}EQ${T}Equalizer"
flow_case() {
  local name=$1 flow=$2 extra=$3 want=$4
  good="${base/block${T}OD${T}Overdrive/$block2}"
  good="${good/flow${T}OD:03${T}-/$flow}"
  run_case "$name" "$extra" "$want"
}
gain="param${T}04${T}Gain${T}0${T}1${T}0${T}number${T}-"
flow_case "flow in series" "flow${T}OD:03 > EQ:04${T}-" "$gain" ""
flow_case "flow in branches, output" "flow${T}OD:03 | EQ:04${T}-" "$gain" ""
flow_case "output holds the rest" "flow${T}OD:03${T}04" "$gain" ""
flow_case "caption's prefix joins its block" "flow${T}OD:03 > EQ${T}-" "param${T}04${T}EQ Gain${T}0${T}1${T}0${T}number${T}-" ""
flow_case "no flow line" "" "" "in.tsv:7: the type has no flow line"
flow_case "flow after a param" "" "flow${T}OD:03${T}-" "in.tsv:12: a flow line comes directly after its type"
flow_case "unknown block" "flow${T}Amp:03${T}-" "" "in.tsv:8: unknown block 'Amp'"
flow_case "setting in no block" "flow${T}OD:03${T}-" "$gain" "in.tsv:8: setting 04 'Gain' is in no block"
flow_case "block with no setting" "flow${T}OD:03 > EQ${T}-" "" "in.tsv:8: block 'EQ' holds no setting"
flow_case "in a block and the output" "flow${T}OD:03${T}03" "" "in.tsv:8: setting 03 'Time' is both in a block"
flow_case "offset of no parameter" "flow${T}OD:03,05${T}-" "" "in.tsv:8: 05 is not a parameter of this type"
flow_case "empty range" "flow${T}OD:03,08-0A${T}-" "" "in.tsv:8: the range 08-0A holds no parameter"
flow_case "malformed offset" "flow${T}OD:3${T}-" "" "in.tsv:8: malformed offset '3'"
flow_case "three branches" "flow${T}OD:03 | EQ:04 | EQ:04${T}-" "$gain" "in.tsv:8: a flow in branches has two of them"
flow_case "series and branches" "flow${T}OD:03 > EQ:04 | EQ:04${T}-" "$gain" "in.tsv:8: a flow runs in series (>) or in two branches"
flow_case "stages not apart" "flow${T}OD:03 >EQ:04${T}-" "$gain" "in.tsv:8: malformed stage"
flow_case "malformed output" "flow${T}OD:03${T}04+" "$gain" "in.tsv:8: malformed output"
good=$base

# The account of the data must give its count of unsettled defaults (the
# good description has one).
printf '%s\n' "$base" >"$tmp/in.tsv"
for account in "**1** unsettled defaults|" "**2** unsettled defaults|says 2 unsettled defaults" \
               "one unsettled default|no \"**N** unsettled defaults\""; do
  printf 'The data has %s.\n' "${account%%|*}" >"$tmp/account.md"
  want=${account#*|}
  out=$("$cmake_bin" -DINPUT="$tmp/in.tsv" -DOUTPUT="$tmp/out.cpp" -DFUNCTION=rows \
    -DACCOUNT="$tmp/account.md" -P "$generator" 2>&1)
  status=$?
  if [[ -z "$want" ]] && ((status != 0)) || [[ -n "$want" ]] && { ((status == 0)) || [[ "$out" != *"$want"* ]]; }; then
    echo "FAIL account '${account%%|*}': status $status: $out"
    failures=$((failures + 1))
  fi
done

((failures == 0)) && echo PASS
exit $((failures > 0))
