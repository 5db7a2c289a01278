#!/usr/bin/env bash
# Runs the test command N times, each from a fresh clone of HEAD, and
# prints one line per run: result, minutes, the suites' test counts and
# any scenario re-run as inconclusive. --busy K keeps K cores busy
# meanwhile; arguments after -- go to scripts/test.sh (e.g. --quick).
#
#   scripts/repeat-test.sh 10 --busy 2 -- --quick
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:?usage: repeat-test.sh N [--busy K] [-- test.sh arguments]}
shift
busy=0
if [[ "${1:-}" == --busy ]]; then busy=$2; shift 2; fi
[[ "${1:-}" == -- ]] && shift
logs=${REPEAT_LOG_DIR:-/tmp/gsod-repeat-$(date +%Y%m%d-%H%M%S)}
clone=${REPEAT_CLONE_DIR:-/tmp/gsod-repeat-clone}
mkdir -p "$logs"
# A crash leaves a core file (where the system writes them to the crashing
# process's folder); a failed run keeps it with the test programs.
ulimit -c unlimited 2>/dev/null || true

loops=()
stop_loops() { ((${#loops[@]})) && kill "${loops[@]}" 2>/dev/null || true; }
trap stop_loops EXIT
for ((i = 0; i < busy; i++)); do
  (while :; do :; done) &
  loops+=($!)
done

head=$(git -C "$repo" rev-parse --short HEAD)
echo "HEAD $head, $runs runs, $busy busy cores, test.sh $*; logs in $logs"
failed=0
for ((n = 1; n <= runs; n++)); do
  rm -rf "$clone"
  git clone -q "$repo" "$clone"
  log=$logs/run-$n.log
  start=$SECONDS
  if (cd "$clone" && bash scripts/test.sh "$@") >"$log" 2>&1; then result=PASS; else result=FAIL; failed=$((failed + 1)); fi
  counts=$(grep -o '[0-9]* tests failed out of [0-9]*' "$log" | awk '{print $6-$1"/"$6}' | paste -sd' ' -)
  reruns=$(grep -c '^INCONCLUSIVE' "$log" || true)
  printf 'run %d: %s in %.1f min; passed per suite: %s; inconclusive re-runs: %s\n' \
    "$n" "$result" "$(awk -v s=$((SECONDS - start)) 'BEGIN{print s/60}')" "${counts:-none}" "$reruns"
  if [[ $result == FAIL ]]; then
    grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess)' "$log" | sed 's/^/    /' || true
    mapfile -t cores < <(find "$clone" -type f \( -name core -o -name 'core.[0-9]*' \))
    if ((${#cores[@]})); then
      mkdir -p "$logs/run-$n-cores"
      cp "${cores[@]}" "$clone"/build-*/tests/*_tests "$logs/run-$n-cores/" 2>/dev/null || true
      echo "    core files kept in $logs/run-$n-cores"
    fi
  fi
done
echo "$((runs - failed)) of $runs passed"
((failed == 0))
