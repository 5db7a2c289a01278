#!/usr/bin/env bash
# The command line of the built program ($1) against a table of cases:
# exit status, standard output and standard error. None of these may need
# a display, so DISPLAY and WAYLAND_DISPLAY are unset and Qt gets no
# platform it could fall back to.
set -euo pipefail
app=$1
version=$2
[[ -x "$app" ]] || { echo "FAIL: program '$app' not found" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=none
export JACK_NO_START_SERVER=1
# No server of this name runs: --list-devices must still end cleanly.
export JACK_DEFAULT_SERVER=gsod-cli-no-server-$$

tmp=$(mktemp -d "${TMPDIR:-/tmp}/gsod-cli.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

# Columns, separated by " | ": arguments (words split on blanks), exit
# status, a regex the whole standard output must match, and one the
# standard error must match ("" = empty). A usage error's message is one
# line.
usage='^gs-od-editor: .*\(see --help\)$'
cases=(
  "--version                 | 0 | ^gs-od-editor ${version//./\\.}$ | "
  "--help                    | 0 | ^Usage: gs-od-editor \[OPTION\]\.\.\. | "
  "-h                        | 0 | ^Usage: gs-od-editor \[OPTION\]\.\.\. | "
  "--lang=ja --version       | 0 | ^gs-od-editor ${version//./\\.}$ | "
  "--lang en --device x:y -h | 0 | ^Usage: gs-od-editor | "
  "--device=a:b --version    | 0 | ^gs-od-editor ${version//./\\.}$ | "
  "--input kbd:out --version | 0 | ^gs-od-editor ${version//./\\.}$ | "
  "-platform offscreen --version | 0 | ^gs-od-editor ${version//./\\.}$ | "
  "--list-devices            | 0 | ^No MIDI output ports\.$ | ANY"
  "--list-types              | 0 | ^Thru:$ | "
  "--list-types=all          | 2 | ^$ | ^gs-od-editor: option '--list-types' takes no value \(see --help\)$"
  "--frobnicate              | 2 | ^$ | ^gs-od-editor: unknown option '--frobnicate' \(see --help\)$"
  "-x                        | 2 | ^$ | ^gs-od-editor: unknown option '-x' \(see --help\)$"
  "--help --frobnicate       | 2 | ^$ | $usage"
  "extra                     | 2 | ^$ | ^gs-od-editor: unexpected argument 'extra' \(see --help\)$"
  "-- extra                  | 2 | ^$ | ^gs-od-editor: unexpected argument 'extra' \(see --help\)$"
  "--version=2               | 2 | ^$ | ^gs-od-editor: option '--version' takes no value \(see --help\)$"
  "--list-devices=all        | 2 | ^$ | ^gs-od-editor: option '--list-devices' takes no value \(see --help\)$"
  "--device                  | 2 | ^$ | ^gs-od-editor: option '--device' needs a value \(see --help\)$"
  "--device=                 | 2 | ^$ | ^gs-od-editor: option '--device' needs a value \(see --help\)$"
  "--input                   | 2 | ^$ | ^gs-od-editor: option '--input' needs a value \(see --help\)$"
  "--lang                    | 2 | ^$ | ^gs-od-editor: option '--lang' needs a value \(see --help\)$"
  "--lang fr                 | 2 | ^$ | ^gs-od-editor: option '--lang' takes ja or en, not 'fr' \(see --help\)$"
  "--lang=JA --version       | 2 | ^$ | ^gs-od-editor: option '--lang' takes ja or en, not 'JA' \(see --help\)$"
)

trim() { sed -E 's/^ +//; s/ +$//' <<<"$1"; }

for row in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$row"
  args=$(trim "$args"); want_status=$(trim "$want_status")
  want_out=$(trim "$want_out"); want_err=$(trim "$want_err")
  read -r -a words <<<"$args"
  status=0
  timeout 20 "$app" "${words[@]}" >"$tmp/out" 2>"$tmp/err" || status=$?
  problems=()
  [[ "$status" == "$want_status" ]] || problems+=("exit status $status, expected $want_status")
  if [[ "$want_out" == '^$' ]]; then
    [[ ! -s "$tmp/out" ]] || problems+=("unexpected standard output")
  else
    grep -Eq -- "$want_out" <(head -n 1 "$tmp/out") || problems+=("standard output does not match $want_out")
  fi
  if [[ -z "$want_err" ]]; then
    [[ ! -s "$tmp/err" ]] || problems+=("unexpected standard error")
  elif [[ "$want_err" != ANY ]]; then
    [[ $(wc -l <"$tmp/err") -eq 1 ]] || problems+=("standard error is not one line")
    grep -Eq -- "$want_err" "$tmp/err" || problems+=("standard error does not match $want_err")
  fi
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    {
      echo "FAIL: gs-od-editor $args"
      printf '  %s\n' "${problems[@]}"
      echo "  stdout: $(head -c 300 "$tmp/out")"
      echo "  stderr: $(head -c 300 "$tmp/err")"
    } >&2
  else
    echo "ok: gs-od-editor $args"
  fi
done

# --version goes on, GNU style, with the copyright and the licence.
"$app" --version >"$tmp/version"
for line in '^Copyright \(C\) [0-9]{4} ' '^License GPL-3\.0-or-later: GNU GPL version 3 or later ' \
            '^There is NO WARRANTY'; do
  grep -Eq -- "$line" "$tmp/version" || { echo "FAIL: --version has no line matching $line" >&2; failures=$((failures + 1)); }
done

# The help names every option the program takes, and what the window
# holds: the type families, the parts, the input row, the library.
"$app" --help >"$tmp/help"
for option in --help --version --list-devices --list-types --device --input --lang; do
  grep -q -- "$option" "$tmp/help" || { echo "FAIL: --help does not name $option" >&2; failures=$((failures + 1)); }
done
tr '\n' ' ' <"$tmp/help" >"$tmp/help-words"
for topic in 'Types: ' 'Filter, Distortion, Modulation' 'Series of 5, Parallel\.' 'Parts: ' 'Input row: ' 'Library: '; do
  grep -Eq -- "$topic" "$tmp/help-words" || { echo "FAIL: --help has nothing matching $topic" >&2; failures=$((failures + 1)); }
done
awk 'length > 80 { exit 1 }' "$tmp/help" || { echo "FAIL: --help has a line over 80 columns" >&2; failures=$((failures + 1)); }

# No port anywhere: both lists say so, and nothing else is printed.
"$app" --list-devices >"$tmp/devices" 2>/dev/null
printf 'No MIDI output ports.\nNo MIDI input ports.\n' | diff - "$tmp/devices" >/dev/null ||
  { echo "FAIL: --list-devices with no port printed: $(cat "$tmp/devices")" >&2; failures=$((failures + 1)); }

# Every type once, under its family, with its code.
"$app" --list-types >"$tmp/types"
[[ $(grep -Ec '^  [0-9A-F]{2} [0-9A-F]{2}  ' "$tmp/types") -eq 65 ]] ||
  { echo "FAIL: --list-types does not list 65 types" >&2; failures=$((failures + 1)); }
grep -q '^  11 03  OD1/OD2$' "$tmp/types" || { echo "FAIL: --list-types misses OD1/OD2" >&2; failures=$((failures + 1)); }

((failures == 0)) || { echo "$failures case(s) failed" >&2; exit 1; }
echo "PASS"
