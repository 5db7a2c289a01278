#!/usr/bin/env bash
# Shows that the Qt-free engine is portable: cross-compiles it and its
# unit tests for 64-bit Windows with MinGW-w64 and runs them under Wine.
# Installs what is missing (needs root or sudo). Build folder: $1
# (default build-mingw), with its own Wine prefix inside.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
build=${1:-build-mingw}
wine=/usr/lib/wine/wine64   # the wine64 package puts it here, not on PATH
gtest_src=/usr/src/googletest

missing=()
for p in g++-mingw-w64-x86-64-posix googletest wine64; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGSOD_ENGINE_ONLY=ON -DGSOD_GTEST_SOURCE_DIR="$gtest_src" >/dev/null
cmake --build "$build" -j"$(nproc)" --target unit_tests
built=$(date +%s)

# A prefix of our own: the first run creates it (about 15 s), later runs
# reuse it, and the user's ~/.wine is never touched.
export WINEPREFIX=$PWD/$build/wine-prefix WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
  # Creating it prints harmless notes (no 32-bit Wine): keep them for a failure.
  "$wine" wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
fi
(cd "$build/tests" && "$wine" unit_tests.exe --gtest_brief=1)
echo "cross-test-windows: build $((built - start)) s, Wine run $(($(date +%s) - built)) s"
