#!/usr/bin/env bash
# Packs the Windows build for users: a zip to unpack anywhere (the program
# keeps its settings beside itself there) and an installer (NSIS), both
# holding the program, exactly the DLLs and Qt plugins it loads, Qt's
# Japanese texts, the licences and the README.
#
#   scripts/package-windows.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR is a cross build of the whole program (scripts/test-windows-gui.sh
# makes one). The Qt it was built with is found through its CMake cache;
# GSOD_QT_MINGW overrides that. Prints the two files' names and sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
triplet=x86_64-w64-mingw32
fail() { echo "package-windows: $*" >&2; exit 1; }

for tool in $triplet-objdump $triplet-strip $triplet-g++-posix makensis zip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done

exe=$build/bin/gs-od-editor.exe
[ -f "$exe" ] || fail "no $exe: build the program for Windows first"
cache=$build/CMakeCache.txt
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache")
[ -n "$version" ] || fail "no project version in $cache"
qt=${GSOD_QT_MINGW:-}
if [ -z "$qt" ]; then
  qt_dir=$(sed -n 's/^Qt6_DIR:PATH=//p' "$cache")
  [ -n "$qt_dir" ] || fail "no Qt6_DIR in $cache; set GSOD_QT_MINGW"
  qt=$(realpath "$qt_dir/../../..")   # <prefix>/lib/cmake/Qt6
fi
[ -d "$qt/bin" ] && [ -d "$qt/plugins" ] || fail "$qt is no Qt for Windows (no bin/ or plugins/)"
qt_ja=/usr/share/qt6/translations/qtbase_ja.qm   # qt6-translations-l10n, the same 6.4.2
[ -f "$qt_ja" ] || fail "$qt_ja is missing (install qt6-translations-l10n)"

# Where the DLLs we ship come from, in this order: Qt, any other library
# the build took from the cache (RtMidi), the compiler's runtime, MinGW's.
gcc_runtime=$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")
sysroot_lib=/usr/$triplet/lib
search=("$qt/bin")
IFS=';' read -r -a prefixes <<<"$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$cache")"
for p in "${prefixes[@]}"; do
  [ -d "$p/bin" ] && [ "$(realpath "$p/bin")" != "$(realpath "$qt/bin")" ] && search+=("$p/bin")
done
search+=("$gcc_runtime" "$sysroot_lib")

# The plugins the program loads: the Windows platform and the native style.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

stage_root=$(mktemp -d)
trap 'rm -rf "$stage_root"' EXIT
name=gs-od-editor-$version
stage=$stage_root/$name
mkdir -p "$stage"

find_dll() {  # prints the path of DLL $1 in the search folders, if any
  local d f
  for d in "${search[@]}"; do
    f=$(find "$d" -maxdepth 1 -iname "$1" -print -quit)
    [ -n "$f" ] && { echo "$f"; return 0; }
  done
  return 0
}
# A DLL every Windows has: MinGW carries its import library.
is_system_dll() {
  local base=${1%.*}
  [[ ${base,,} == api-ms-win-* ]] && return 0
  [ -n "$(find "$sysroot_lib" -maxdepth 1 -iname "lib$base.a" -print -quit)" ]
}

# The DLL closure: what the exe and the plugins import, and what those
# import, found in the search folders; anything else must be Windows' own.
cp "$exe" "$stage/"
queue=("$stage/gs-od-editor.exe")
for p in "${plugins[@]}"; do
  [ -f "$qt/plugins/$p" ] || fail "the plugin $p is missing from $qt/plugins"
  mkdir -p "$stage/$(dirname "$p")"
  cp "$qt/plugins/$p" "$stage/$p"
  queue+=("$stage/$p")
done
declare -A seen=()
shipped=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    path=$(find_dll "$dll")
    if [ -n "$path" ]; then
      cp "$path" "$stage/"
      shipped+=("$(basename "$path")")
      queue+=("$stage/$(basename "$path")")
    elif ! is_system_dll "$dll"; then
      fail "$(basename "$file") needs $dll, found neither in ${search[*]} nor among Windows' own"
    fi
  done < <($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
# Debug information is for the build folder, not for users.
find "$stage" -iname '*.exe' -o -iname '*.dll' | while read -r f; do $triplet-strip --strip-unneeded "$f"; done

# Qt looks for its plugins and its own texts in Japanese in the
# program's folder.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
mkdir -p "$stage/translations"
cp "$qt_ja" "$stage/translations/"
# Text files with Windows line ends, so Notepad shows them whole.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf LICENSE "$stage/LICENSE.txt"
crlf README.md "$stage/README.txt"
mkdir -p "$stage/licenses"
crlf /usr/share/doc/libqt6core6/copyright "$stage/licenses/Qt.txt"
for dll in "${shipped[@]}"; do
  case ${dll,,} in
    libstdc++-6.dll|libgcc_s_seh-1.dll)
      crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime.txt" ;;
    libwinpthread-1.dll)
      crlf /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64.txt" ;;
  esac
done

zip_file=$out/$name-windows-x64.zip
rm -f "$zip_file"
(cd "$stage_root" && zip -q -r -9 -X "$zip_file" "$name")

# The installer: the script with the exact file lists beside it.
nsis=$stage_root/nsis
mkdir -p "$nsis"
cp installer/gs-od-editor.nsi "$nsis/"
(
  cd "$stage"
  find . -mindepth 1 -type d | sort | sed 's|^\./||' >"$nsis/dirs"
  find . -type f | sort | sed 's|^\./||' >"$nsis/files"
)
# Each file from its place in the stage, into the same place under $INSTDIR.
win() { local p=$1; echo "${p//\//\\}"; }
{
  last=
  while read -r f; do
    dir=$(dirname "$f")
    if [ "$dir" != "$last" ]; then
      if [ "$dir" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\$(win "$dir")\""; fi
      last=$dir
    fi
    echo "File \"$stage/$f\""
  done <"$nsis/files"
} >"$nsis/files.nsh"
{
  while read -r f; do echo "Delete \"\$INSTDIR\\$(win "$f")\""; done <"$nsis/files"
  # Deepest first; a folder the user put something in stays.
  sort -r "$nsis/dirs" | while read -r d; do echo "RMDir \"\$INSTDIR\\$(win "$d")\""; done
} >"$nsis/unfiles.nsh"
size_kb=$(du -sk "$stage" | cut -f1)
setup=$out/$name-setup.exe
(cd "$nsis" && makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/src/gs-od-editor.ico" \
  -DSIZE_KB="$size_kb" -DOUTFILE="$setup" gs-od-editor.nsi)

echo "package-windows: $(basename "$zip_file") $(du -k "$zip_file" | cut -f1) KB," \
  "$(basename "$setup") $(du -k "$setup" | cut -f1) KB, installed $size_kb KB," \
  "DLLs shipped: ${shipped[*]}"
