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
table${T}ms${T}ms${T}0${T}1,2
table${T}ms${T}ms${T}2${T}5
type${T}01 40${T}Chorus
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
run_case "unknown readout" "param${T}04${T}X${T}0${T}1${T}0${T}slider${T}-" "in.tsv:8: unknown readout"
run_case "table not there" "param${T}04${T}X${T}0${T}1${T}0${T}table:hz${T}-" "in.tsv:8: no table 'hz'"
run_case "table after a type" "table${T}hz${T}Hz${T}0${T}1" "in.tsv:8: tables come before the types"
run_case "default above max" "param${T}04${T}X${T}0${T}1${T}2${T}number${T}-" "in.tsv:8: expected MIN <= DEFAULT"
run_case "type twice" "type${T}01 40${T}Again" "in.tsv:8: a second type 01 40"
run_case "start not described" "start${T}7F 00" "in.tsv:8: the start type is not described"
run_case "offset outside" "param${T}20${T}X${T}0${T}1${T}0${T}number${T}-" "in.tsv:8: offset 20 lies outside"
run_case "control 3" "param${T}04${T}X${T}0${T}1${T}0${T}number${T}3" "in.tsv:8: not a common"

# A table that does not go on where it stopped.
good="${good/table${T}ms${T}ms${T}2${T}5/table${T}ms${T}ms${T}3${T}5}"
run_case "table with a gap" "" "in.tsv:3: table 'ms' goes on at 2, not 3"

((failures == 0)) && echo PASS
exit $((failures > 0))
