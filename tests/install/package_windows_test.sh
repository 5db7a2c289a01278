#!/usr/bin/env bash
# scripts/package-windows.sh on a stand-in Windows build: small DLLs
# cross-compiled here under the names of Qt's, RtMidi's and the plugins,
# importing one another as the real ones do. The packages must hold
# exactly the import closure of the program and its two plugins (found in
# the Qt and RtMidi prefixes, the compiler's runtime and MinGW's), no DLL
# the program does not load, and Qt's paths and texts; a DLL or plugin
# missing from the Qt prefix must stop the packaging, naming it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/e2e/peers.sh"
require_tool x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump \
  makensis zip unzip icotool rsvg-convert file
cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix

qt=$E2E_TMP/qt
rtmidi=$E2E_TMP/rtmidi
build=$E2E_TMP/build
mkdir -p "$qt/bin" "$qt/lib/cmake/Qt6" "$qt/plugins/platforms" "$qt/plugins/styles" "$rtmidi/bin" \
  "$build/bin" "$build/src" "$E2E_TMP/src"
cd "$E2E_TMP/src"
# $1 the DLL, $2 its exported function, $3 the function it calls ("" for
# none), then the DLLs it links against.
dll() {
  local out=$1 fn=$2 calls=$3
  shift 3
  if [ -n "$calls" ]; then
    printf 'int %s(void);\n__declspec(dllexport) int %s(void) { return %s() + 1; }\n' "$calls" "$fn" "$calls"
  else
    printf '__declspec(dllexport) int %s(void) { return 1; }\n' "$fn"
  fi >"$fn.c"
  $cc -shared -o "$out" "$fn.c" "$@"
}
# Qt6Core in C++: it pulls in libstdc++, libgcc and (through libstdc++)
# winpthreads, as the real one does.
printf '#include <string>\nextern "C" __declspec(dllexport) int core(void) { return std::string("qt").size(); }\n' >core.cpp
$cxx -shared -o "$qt/bin/Qt6Core.dll" core.cpp
dll "$qt/bin/Qt6Gui.dll" gui core "$qt/bin/Qt6Core.dll" -ldwmapi
dll "$qt/bin/Qt6Widgets.dll" widgets gui "$qt/bin/Qt6Gui.dll" -luxtheme
dll "$qt/bin/Qt6Test.dll" qttest core "$qt/bin/Qt6Core.dll"
dll "$qt/bin/Qt6Network.dll" network core "$qt/bin/Qt6Core.dll"
dll "$qt/plugins/platforms/qwindows.dll" platform gui "$qt/bin/Qt6Gui.dll" -limm32
dll "$qt/plugins/styles/qwindowsvistastyle.dll" style widgets "$qt/bin/Qt6Widgets.dll"
dll "$qt/plugins/platforms/qoffscreen.dll" offscreen gui "$qt/bin/Qt6Gui.dll"
dll "$rtmidi/bin/librtmidi.dll" rtmidi "" -lwinmm
printf 'int widgets(void); int rtmidi(void);\nint main(void) { return widgets() + rtmidi(); }\n' >main.c
$cc -mwindows -o "$build/bin/gs-od-editor.exe" main.c "$qt/bin/Qt6Widgets.dll" "$rtmidi/bin/librtmidi.dll"
rsvg-convert -w 16 -h 16 -o icon.png "$repo/packaging/io.github.gs_od_editor.gs_od_editor.svg"
icotool -c -o "$build/src/gs-od-editor.ico" icon.png
cat >"$build/CMakeCache.txt" <<CACHE
CMAKE_PROJECT_VERSION:STATIC=1.0
Qt6_DIR:PATH=$qt/lib/cmake/Qt6
CMAKE_PREFIX_PATH:UNINITIALIZED=$qt;$rtmidi
CACHE

out=$E2E_TMP/out
"$repo/scripts/package-windows.sh" "$build" "$out" >"$E2E_TMP/package.log" 2>&1 ||
  fail "packaging failed: $(cat "$E2E_TMP/package.log")"
zip_file=$out/gs-od-editor-1.0-windows-x64.zip
setup=$out/gs-od-editor-1.0-setup.exe
[ -f "$zip_file" ] || fail "no zip: $(ls "$out")"
file "$setup" | grep -q 'PE32+ executable (GUI) x86-64' || fail "the installer: $(file "$setup")"

# The closure, nothing more: no Qt6Test, Qt6Network or offscreen plugin.
want="gs-od-editor-1.0/LICENSE.txt
gs-od-editor-1.0/Qt6Core.dll
gs-od-editor-1.0/Qt6Gui.dll
gs-od-editor-1.0/Qt6Widgets.dll
gs-od-editor-1.0/README.txt
gs-od-editor-1.0/gs-od-editor.exe
gs-od-editor-1.0/libgcc_s_seh-1.dll
gs-od-editor-1.0/librtmidi.dll
gs-od-editor-1.0/libstdc++-6.dll
gs-od-editor-1.0/libwinpthread-1.dll
gs-od-editor-1.0/licenses/GCC-runtime.txt
gs-od-editor-1.0/licenses/MinGW-w64.txt
gs-od-editor-1.0/licenses/Qt.txt
gs-od-editor-1.0/platforms/qwindows.dll
gs-od-editor-1.0/qt.conf
gs-od-editor-1.0/styles/qwindowsvistastyle.dll
gs-od-editor-1.0/translations/qtbase_ja.qm"
got=$(unzip -Z1 "$zip_file" | grep -v '/$' | LC_ALL=C sort)
[ "$got" = "$(LC_ALL=C sort <<<"$want")" ] ||
  fail "the zip holds other files: $(diff <(LC_ALL=C sort <<<"$want") <(echo "$got") || true)"
unzip -p "$zip_file" gs-od-editor-1.0/qt.conf | grep -q $'^Translations = translations\r$' ||
  fail "qt.conf does not point Qt at its texts: $(unzip -p "$zip_file" gs-od-editor-1.0/qt.conf)"
unzip -p "$zip_file" gs-od-editor-1.0/LICENSE.txt | head -n 1 | grep -q $'GNU GENERAL PUBLIC LICENSE\r$' ||
  fail "LICENSE.txt is not the GPL with Windows line ends"

# What the packaging cannot find stops it, named.
for missing in bin/Qt6Gui.dll plugins/styles/qwindowsvistastyle.dll; do
  mv "$qt/$missing" "$qt/$missing.away"
  if "$repo/scripts/package-windows.sh" "$build" "$E2E_TMP/out-missing" >"$E2E_TMP/missing.log" 2>&1; then
    fail "packaging went ahead without $missing"
  fi
  grep -q "$(basename "$missing")" "$E2E_TMP/missing.log" ||
    fail "the failure does not name $(basename "$missing"): $(cat "$E2E_TMP/missing.log")"
  mv "$qt/$missing.away" "$qt/$missing"
done
echo "package_windows_test: passed"
