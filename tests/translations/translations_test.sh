#!/usr/bin/env bash
# The translations against the sources: lupdate ($1) run over the sources
# ($2, the include folder too) and the effect description's generated
# source ($3) with the build's options must leave every .ts file as it is
# (a text added, changed or gone shows up as a difference), and no message
# may be left unfinished in any language.
#   translations_test.sh LUPDATE SRC_DIR EFFECT_DATA_CPP "LUPDATE OPTIONS" TS_FILE...
set -euo pipefail
lupdate=$1
src=$2
effectData=$3
read -r -a options <<<"$4"
shift 4
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gsod-ts.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

copies=()
for ts in "$@"; do
  cp "$ts" "$tmp/"
  copies+=("$tmp/$(basename "$ts")")
done
[[ -f "$effectData" ]] || { echo "FAIL: no generated effect data at $effectData (build first)" >&2; exit 1; }
mapfile -t sources < <(find "$src" -name '*.cpp' -o -name '*.h' | sort)
sources+=("$effectData")
"$lupdate" -I "$src" "${options[@]}" "${sources[@]}" -ts "${copies[@]}" >"$tmp/lupdate.log" 2>&1 ||
  fail "lupdate failed: $(cat "$tmp/lupdate.log")"

for ts in "$@"; do
  name=$(basename "$ts")
  diff -u "$ts" "$tmp/$name" >"$tmp/$name.diff" ||
    fail "$name is out of date with the sources (run the update_translations target):
$(head -40 "$tmp/$name.diff")"
  grep -q '<message>' "$ts" || fail "$name holds no message"
  if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts"; then
    fail "$name has unfinished messages:
$(grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" | grep '<source>' | head -20)"
  fi
  if grep -q '<translation></translation>\|<translation/>' "$ts"; then
    fail "$name has empty translations"
  fi
done
((failures == 0)) || exit 1
echo "PASS: $# translation files complete and up to date"
