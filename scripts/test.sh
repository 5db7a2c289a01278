#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first a
# normal build, then (unless --quick) the Debian package installed and
# removed again, the engine's unit tests built for Windows and run under
# Wine, the whole program and its unit and widget tests for Windows under
# Wine (where the cached Qt for MinGW exists), the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run of
# the settings parser, the patch-file readers, the song reader and the MIDI
# input parser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
jobs=$(nproc)
# Lets the compiler cache serve a fresh clone in another folder too.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j1)
}

run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ "${1:-}" = "--quick" ] && exit 0

bash scripts/deb-test.sh build-test
bash scripts/cross-test-windows.sh build-mingw
# The whole program for Windows needs the Qt that scripts/build-qt-windows.sh
# builds once (two and a half hours cold on 2 cores): without it, this step
# says so and passes.
if [ -f "${GSOD_CACHE:-$HOME/.cache/gs-od-editor}/qt6-mingw-6.4.2/.gsod-complete" ]; then
  bash scripts/test-windows-gui.sh build-mingw-gui
else
  echo "test.sh: skipped the Windows program's tests: no Qt for MinGW in the cache (scripts/build-qt-windows.sh)"
fi

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGSOD_SANITIZE=ON

if [ -f fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGSOD_FUZZ=ON -DGSOD_BUILD_TESTS=OFF >/dev/null
  # Each target with its seed corpus: the settings parser, the patch-file
  # readers, the song reader, then the MIDI input parser.
  for pair in IniFile_fuzz:ini SyxReader_fuzz:syx SmfReader_fuzz:mid SongReader_fuzz:song MuseTextReader_fuzz:muse \
              MidiInputParser_fuzz:midi-in; do
    target=${pair%%:*} corpus=${pair##*:}
    cmake --build build-fuzz -j"$jobs" --target "$target"
    mkdir -p "build-fuzz/corpus/$corpus"
    "./build-fuzz/fuzz/$target" -max_total_time="${FUZZ_SECONDS:-20}" \
      "build-fuzz/corpus/$corpus" "fuzz/corpus/$corpus"
  done
fi
