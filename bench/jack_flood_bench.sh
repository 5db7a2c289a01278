#!/usr/bin/env bash
# Our JACK process callback under an input flood: a private real-time
# dummy server with 64-frame periods (1.33 ms), jack_flood_bench flooding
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

start_jackd
# peers.sh falls back to a server without real-time scheduling; that
# would measure something else.
ps -L -o cls= -p "$E2E_JACKD_PID" | grep -q FF || fail "jackd runs without real-time scheduling"

"$bench" --seconds "$FLOOD_SECONDS" || fail "the bench did not run"
# Everything jackd says is in its log once it has stopped.
_e2e_stop "$E2E_JACKD_PID" 50
E2E_JACKD_PID=""
_e2e_wait_log_done "$E2E_JACKD_LOG"
echo "  jackd's reports of a cycle our client missed: $(grep -c "client = $OUR_CLIENT.*not finished" "$E2E_JACKD_LOG" || true)"
echo "  jackd's xrun reports in all: $(grep -ci "xrun" "$E2E_JACKD_LOG" || true)"
