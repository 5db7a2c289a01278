#!/usr/bin/env bash
# JACK client names that stress the settings file: Japanese, holding "=",
# with leading blanks. A run that starts on such a port saves its name;
# the next run must find the same port again (a name with leading blanks
# is read back stripped, so position 0 stands in for it, by design, while
# the file keeps the name as read: a stand-in never replaces the choice),
# and entries the program does not use must survive. JACK takes at most
# 63 bytes of client name; longer names are covered by the widget tests.
set -euo pipefail
source "$(dirname "$0")/peers.sh"
source "$(dirname "$0")/program.sh"
require_tool jackd jack_midi_dump jack_lsp Xvfb xdotool

names=("ＳＣ−８８ 音源" "a=b=c" "  lead")
start_jackd
for i in "${!names[@]}"; do start_capture "${names[$i]}" "$E2E_TMP/cap$i.txt"; done
start_xvfb --no-repeat
app_install "$1"

# MIDI input ports in the server's order, as the device list shows them.
mapfile -t ports < <(jack_lsp -p -t | awk '
  /^[^\t]/ { name = $0; next }
  /properties:/ { input = ($0 ~ /input/) }
  /midi/ && input { print name }')
position_of() {
  local i
  for i in "${!ports[@]}"; do [[ "${ports[$i]}" == "$1" ]] && { echo "$i"; return; }; done
  fail "port '$1' not listed: ${ports[*]}"
}

# Sets GOT to the index (into names) of the capture that got the run's
# GS reset. Call it directly, not in $(...): it counts what it has seen.
GS_RESET="f0 41 10 42 12 40 00 7f 00 41 f7"
declare -A seen
opened_capture() {
  local i n t
  for ((t = 0; t < 200; t++)); do
    for i in "${!names[@]}"; do
      n=$(capture_hex "$E2E_TMP/cap$i.txt" | grep -cx "$GS_RESET" || true)
      if ((n > ${seen[$i]:-0})); then
        seen[$i]=$n
        GOT=$i
        return
      fi
    done
    sleep 0.1
  done
  fail "no capture got the GS reset"
}

for i in "${!names[@]}"; do
  name=${names[$i]}
  port="$name:input"
  pos=$(position_of "$port")
  expected=$i
  [[ "$name" == " "* ]] && expected=-1
  printf '[other]\r\nk=v=w\r\n\r\n[dev]\r\ndev_num=%s\r\ngakki=%s\r\nmap=3\r\n\r\n' "$pos" "$port" >"$APP_INI"
  for run in 1 2; do
    app_start
    opened_capture
    got=$GOT
    if ((expected >= 0)); then
      [[ $got == "$i" ]] || fail "'$name' run $run: opened '${names[$got]}'"
    else
      [[ "${names[$got]}:input" == "${ports[0]}" ]] || fail "'$name' run $run: not position 0"
    fi
    expect_no_box 0.5
    app_stop_clean
    want=$([[ $expected -ge 0 ]] && echo "$port" || echo "${port#"${port%%[! ]*}"}")
    grep -qxF "gakki=$want"$'\r' "$APP_INI" || fail "'$name' run $run saved: $(cat -A "$APP_INI")"
    grep -qx $'k=v=w\r' "$APP_INI" && grep -qx $'map=3\r' "$APP_INI" ||
      fail "'$name' run $run lost entries: $(cat -A "$APP_INI")"
  done
done
echo "PASS"
