#!/usr/bin/env bash
# Builds, from Debian's own source packages, what the Windows program
# links against, as DLLs: RtMidi 5 with WinMM and Qt 6.4.2 qtbase (
# Core, Gui, Widgets, Test, the windows and offscreen platform plugins,
# the windowsvista style), cross-compiled with MinGW-w64 (POSIX threads).
# Installs into ~/.cache/gs-od-editor (or $GSOD_CACHE); a stamp file,
# written last, marks each install complete, and a later run that finds
# it does nothing. Needs root or sudo the first time (apt).
# Environment: GSOD_JOBS (default 2), GSOD_CACHE.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
project=$PWD
cache=${GSOD_CACHE:-$HOME/.cache/gs-od-editor}
jobs=${GSOD_JOBS:-2}
qt_version=6.4.2
rtmidi_version=5.0.0
qt_prefix=$cache/qt6-mingw-$qt_version
rtmidi_prefix=$cache/rtmidi-mingw-$rtmidi_version
stamp=.gsod-complete
src=$cache/src
logs=$cache/logs

if [ -f "$qt_prefix/$stamp" ] && [ -f "$rtmidi_prefix/$stamp" ]; then
  echo "build-qt-windows: $qt_prefix and $rtmidi_prefix are complete"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in g++-mingw-w64-x86-64-posix dpkg-dev qt6-base-dev qt6-base-dev-tools ninja-build cmake ccache; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
deb_src=/etc/apt/sources.list.d/gsod-deb-src.sources
if [ ! -f "$deb_src" ]; then
  $SUDO tee "$deb_src" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -q
elif [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -q
fi
[ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

# The host's moc, rcc and uic build the target's Qt: the same version.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case $host_qt in
  $qt_version+*) ;;
  *) echo "build-qt-windows: the host's Qt is $host_qt, not $qt_version" >&2; exit 1 ;;
esac

mkdir -p "$src" "$logs"
# One run at a time: a second one would start over in the same folders.
exec 9>"$cache/build.lock"
flock -n 9 || { echo "build-qt-windows: another run holds $cache/build.lock" >&2; exit 1; }
fetch() {  # $1 source package, $2 folder it unpacks to
  [ -d "$src/$2" ] || (cd "$src" && apt-get source -q "$1")
}
fetch rtmidi "rtmidi-$rtmidi_version"
fetch qt6-base "qt6-base-$qt_version+dfsg"
# Without Direct2D, QtGui has no DirectWrite font database while the
# windows plugin still calls it (an undefined reference when the plugin
# links): the plugin is made to ask for both, as QtGui does.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$src/qt6-base-$qt_version+dfsg/src/plugins/platforms/windows/qwindowsintegration.cpp"

# Qt's build keeps the toolchain's path: a copy in the cache stays valid
# whichever checkout runs this next.
toolchain=$cache/toolchain/mingw-w64-x86_64-shared-runtime.cmake
mkdir -p "$cache/toolchain"
cp "$project"/cmake/mingw-w64-x86_64*.cmake "$cache/toolchain/"
launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The sources live under the cache, whatever the checkout: one ccache key.
export CCACHE_BASEDIR=$cache CCACHE_NOHASHDIR=1

if [ ! -f "$rtmidi_prefix/$stamp" ]; then
  start=$(date +%s)
  build=$cache/build/rtmidi
  rm -rf "$build" "$rtmidi_prefix"
  # A DLL, as on Linux: its WinMM dependency stays inside it (the static
  # library's CMake and pkg-config files do not name winmm).
  cmake -S "$src/rtmidi-$rtmidi_version" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$rtmidi_prefix" \
    -DRTMIDI_BUILD_SHARED_LIBS=ON \
    -DRTMIDI_API_WINMM=ON -DRTMIDI_API_JACK=OFF -DRTMIDI_BUILD_TESTING=OFF >"$logs/rtmidi.log"
  cmake --build "$build" -j"$jobs" >>"$logs/rtmidi.log"
  cmake --install "$build" >>"$logs/rtmidi.log"
  touch "$rtmidi_prefix/$stamp"
  echo "build-qt-windows: RtMidi $rtmidi_version built in $(($(date +%s) - start)) s"
fi

if [ ! -f "$qt_prefix/$stamp" ]; then
  start=$(date +%s)
  # An interrupted build goes on where it stopped.
  build=$cache/build/qtbase
  # Debian's source leaves out the wintab and sqlite folders: no tablet
  # events, no SQL. The rest is what the program does not use (direct2d is
  # a second platform plugin, the windows one is what it loads). Zlib,
  # PCRE2, HarfBuzz, libpng and FreeType are Qt's own copies; FreeType is
  # what the offscreen plugin (the widget tests) draws text with.
  features=(
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_androiddeployqt=OFF -DFEATURE_windeployqt=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  )
  cmake -S "$src/qt6-base-$qt_version+dfsg" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    "${features[@]}" >"$logs/qtbase-configure.log" 2>&1 \
    || { tail -40 "$logs/qtbase-configure.log"; exit 1; }
  configured=$(date +%s)
  cmake --build "$build" -j"$jobs" >"$logs/qtbase-build.log" 2>&1 \
    || { tail -40 "$logs/qtbase-build.log"; exit 1; }
  rm -rf "$qt_prefix"
  cmake --install "$build" >"$logs/qtbase-install.log"
  touch "$qt_prefix/$stamp"
  echo "build-qt-windows: Qt $qt_version configured in $((configured - start)) s," \
    "built and installed in $(($(date +%s) - configured)) s (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
fi
