#!/usr/bin/env bash
# The whole program for 64-bit Windows: cross-builds gs-od-editor.exe and
# its unit and widget tests against the Qt and RtMidi that
# scripts/build-qt-windows.sh put in the cache, runs both test programs
# under Wine, and runs the program's command line from a Windows console
# (cmd). Then scripts/test-windows-install.sh, where there is one.
# Build folder: $1 (default build-mingw-gui), with its own Wine prefix.
# A test program that hangs is stopped (timeout) and fails the run.
# Environment: GSOD_JOBS (default: the number of cores), GSOD_CACHE.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-mingw-gui}")
cache=${GSOD_CACHE:-$HOME/.cache/gs-od-editor}
qt=$cache/qt6-mingw-6.4.2
rtmidi=$cache/rtmidi-mingw-5.0.0
wine=/usr/lib/wine/wine64   # the wine64 package puts these here, not on PATH
wineserver=/usr/lib/wine/wineserver
stamp=.gsod-complete

for prefix in "$qt" "$rtmidi"; do
  [ -f "$prefix/$stamp" ] || { echo "FAIL: $prefix is not complete: run scripts/build-qt-windows.sh" >&2; exit 1; }
done
for tool in "$wine" x86_64-w64-mingw32-g++-posix cmake; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/cross-test-windows.sh installs it)" >&2; exit 1; }
done
[ -d /usr/src/googletest ] || { echo "FAIL: /usr/src/googletest is missing (package googletest)" >&2; exit 1; }

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
start=$(date +%s)
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64-shared-runtime.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt;$rtmidi" -DQT_HOST_PATH=/usr \
  -DGSOD_GTEST_SOURCE_DIR=/usr/src/googletest >"$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"${GSOD_JOBS:-$(nproc)}" \
  --target gs-od-editor unit_tests widget_tests gsod_windows_runtime
built=$(date +%s)
bin=$build/bin

# A prefix of our own, as in cross-test-windows.sh; every Wine process of
# it is ended on the way out.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [ ! -d "$WINEPREFIX" ]; then
  "$wine" wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
fi

# The offscreen platform draws with FreeType from one folder on Windows:
# there go the faces the Linux tests find through fontconfig.
fonts=$build/fonts
mkdir -p "$fonts"
for face in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf \
            /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf; do
  [ -f "$face" ] || { echo "FAIL: $face is missing (fonts-dejavu-core, fonts-ipafont-gothic)" >&2; exit 1; }
  ln -sf "$face" "$fonts/"
done

# gtest's last line names how many passed; a failure has already failed.
passed() { tr -d '\r' <"$1" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p'; }
(cd "$bin" && timeout 900 "$wine" unit_tests.exe --gtest_brief=1) | tee "$build/unit_tests.log"
# Wine hands a Windows program no QT_* variable of ours, only WINEQT_* ones
# renamed: without them the tests would run on Wine's own platform.
(cd "$bin" && WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="$fonts" timeout 900 "$wine" widget_tests.exe --gtest_brief=1) | tee "$build/widget_tests.log"
tested=$(date +%s)

# The command line through cmd, whose standard handles are what a Windows
# console gives a program: the GUI-subsystem program must still print
# there. Columns: arguments, exit status, the expected standard output's
# first line, the expected standard error ("" = empty, ANY = not looked
# at: RtMidi warns there of an empty list). No MIDI driver works in the
# prefix, so WinMM lists no ports.
failures=0
cases=(
  "--version      | 0 | gs-od-editor 1.0 | "
  "--help         | 0 | Usage: gs-od-editor [OPTION]... | "
  "--list-devices | 0 | No MIDI output ports. | ANY"
  "--list-types   | 0 | Thru: | "
  "--frobnicate   | 2 | | gs-od-editor: unknown option '--frobnicate' (see --help)"
)
trim() { sed -E 's/^ +//; s/ +$//' <<<"$1"; }
for row in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$row"
  args=$(trim "$args"); want_status=$(trim "$want_status")
  want_out=$(trim "$want_out"); want_err=$(trim "$want_err")
  # Once through the console's handles (piped here), once redirected by
  # cmd itself to files, as a user's `> list.txt` would.
  status=0
  (cd "$bin" && timeout 60 "$wine" cmd /c gs-od-editor.exe $args) >"$build/cli.out" 2>"$build/cli.err" || status=$?
  rm -f "$bin/cli-file.out" "$bin/cli-file.err"
  file_status=0
  (cd "$bin" && timeout 60 "$wine" cmd /c "gs-od-editor.exe $args > cli-file.out 2> cli-file.err") || file_status=$?
  for got in "$build/cli.out|$build/cli.err|$status" "$bin/cli-file.out|$bin/cli-file.err|$file_status"; do
    IFS="|" read -r out err got_status <<<"$got"
    first=$(head -n1 "$out" | tr -d '\r')
    error=$(tr -d '\r' <"$err")
    error_ok=false
    [ "$want_err" = ANY ] || [ "$error" = "$want_err" ] && error_ok=true
    if [ "$got_status" != "$want_status" ] || [ "$first" != "$want_out" ] || ! $error_ok; then
      echo "FAIL: cmd /c gs-od-editor.exe $args -> status $got_status, stdout '$first', stderr '$error'" >&2
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] || exit 1

echo "test-windows-gui: build $((built - start)) s, Wine tests $((tested - built)) s," \
  "$(passed "$build/unit_tests.log") unit and $(passed "$build/widget_tests.log") widget tests passed," \
  "command line checked from cmd"
if [ -f scripts/test-windows-install.sh ]; then
  bash scripts/test-windows-install.sh "$build"
fi
