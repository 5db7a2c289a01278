#!/usr/bin/env bash
# Our JACK process callback under an input flood: a private real-time
# dummy server with 64-frame periods (1.33 ms) at priority
# FLOOD_JACK_PRIORITY (default 70), jack_flood_bench flooding
# our client's input for FLOOD_SECONDS (default 60) while its main thread
# is kept busy. Prints the bench's figures and the cycles jackd reported
# as missed, by our client and in all.
#
#   bench/jack_flood_bench.sh build-test/bench/jack_flood_bench
#
# A figure, not a test: it fails only when the run could not be made.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ $# == 1 ]] || { echo "usage: $0 PATH/TO/jack_flood_bench" >&2; exit 1; }
bench=$1

export E2E_JACK_PERIOD=64
source "$here/../tests/e2e/peers.sh"
require_tool jackd jack_lsp ps
FLOOD_SECONDS=${FLOOD_SECONDS:-60}
readonly OUR_CLIENT=flood-target

# Started here rather than by start_jackd, at a priority above the other
# real-time servers a shared test machine may run (theirs: 10), so what
# is measured is our client, not their share of the cores; and never
# without real-time scheduling, which would measure something else.
readonly PRIORITY=${FLOOD_JACK_PRIORITY:-70}
E2E_JACKD_NAME=gsod-flood-$$
export JACK_DEFAULT_SERVER=$E2E_JACKD_NAME
_e2e_remove_jack_leftovers
E2E_JACKD_LOG=$E2E_TMP/jackd-1.log
jackd -n "$E2E_JACKD_NAME" -R -P "$PRIORITY" -d dummy -r 48000 -p 64 > >(_e2e_stamp_lines "$E2E_JACKD_LOG") 2>&1 &
E2E_JACKD_PID=$!
for ((i = 0; i < 100; i++)); do
  jack_up && break
  _e2e_alive "$E2E_JACKD_PID" || fail "jackd did not start"
  sleep 0.1
done
jack_up || fail "jackd did not start"
ps -L -o cls= -p "$E2E_JACKD_PID" | grep -q FF || fail "jackd runs without real-time scheduling"

"$bench" --seconds "$FLOOD_SECONDS" || fail "the bench did not run"
# Everything jackd says is in its log once it has stopped.
_e2e_stop "$E2E_JACKD_PID" 50
E2E_JACKD_PID=""
_e2e_wait_log_done "$E2E_JACKD_LOG"
echo "  jackd's reports of a cycle our client missed: $(grep -c "client = $OUR_CLIENT.*not finished" "$E2E_JACKD_LOG" || true)"
# Triggered: woken late (the server or the scheduler); Running: our callback ran late.
states=$(grep -o "client = $OUR_CLIENT.*not finished, state = [A-Za-z]*" "$E2E_JACKD_LOG" | sed 's/.*state = //' | sort | uniq -c | xargs || true)
echo "    by the state jackd found it in: ${states:-none}"
echo "  jackd's reports of a cycle the flood's client missed: $(grep -c "client = flood-source.*not finished" "$E2E_JACKD_LOG" || true)"
echo "  jackd's xrun reports in all: $(grep -ci "xrun" "$E2E_JACKD_LOG" || true)"
