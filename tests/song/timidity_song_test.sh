#!/usr/bin/env bash
# An independent reader takes a saved song. A song of two effect points
# (OD1/OD2 on part 1, "+OD1 Drive" 0 at the setup and 10 at the second
# point, a note after each) gets its second point's drive set to 127 by
# the engine, as the window saves it. TiMidity++, insertion effect on,
# renders the original and the saved song: no warning for either, the
# first note the same in both, the second louder in the saved one.
#   timidity_song_test.sh PATH/TO/song_point_edit
set -euo pipefail
source "$(dirname "$0")/../e2e/peers.sh"
require_tool timidity sox cc awk python3
EDIT=$1
[[ -x "$EDIT" ]] || fail "song_point_edit not found at $EDIT"
HERE=$(cd "$(dirname "$0")" && pwd)
SF2=/usr/share/sounds/sf2/TimGM6mb.sf2
[[ -r "$SF2" ]] || fail "soundfont $SF2 not found (Debian package timgm6mb-soundfont)"

# 480 ticks a quarter at 120 BPM: 960 ticks a second. The second point
# at 3 s; the notes from 0.5 s to 2.5 s and from 3.5 s to 5.5 s.
python3 - "$E2E_TMP/original.mid" <<'PY'
import struct, sys
def vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7F))
        v >>= 7
    return bytes(out)
def dt1(*addr_data):
    s = sum(addr_data)
    return bytes([0xF0, 0x41, 0x10, 0x42, 0x12, *addr_data, (128 - s % 128) % 128, 0xF7])
def track(events):
    body, last = b"", 0
    for tick, ev in events:
        body += vlq(tick - last)
        last = tick
        body += b"\xF0" + vlq(len(ev) - 1) + ev[1:] if ev[0] == 0xF0 else ev
    body += b"\x00\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body
conductor = [(0, b"\xFF\x51\x03\x07\xA1\x20"), (0, b"\xFF\x58\x04\x04\x02\x18\x08")]
effects = [(0, dt1(0x40, 0x00, 0x7F, 0x00)), (48, dt1(0x40, 0x03, 0x00, 0x11, 0x03)),
           (87, dt1(0x40, 0x03, 0x15, 0)), (126, dt1(0x40, 0x03, 0x04, 0)), (165, dt1(0x40, 0x41, 0x22, 1)),
           (480, bytes([0x90, 48, 100])), (2400, bytes([0x80, 48, 64])),
           (2880, dt1(0x40, 0x03, 0x04, 10)),
           (3360, bytes([0x90, 48, 100])), (5280, bytes([0x80, 48, 64]))]
with open(sys.argv[1], "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 1, 2, 480) + track(conductor) + track(effects))
PY

"$EDIT" "$E2E_TMP/original.mid" "$E2E_TMP/saved.mid" 2 04 127 >"$E2E_TMP/points.txt" ||
  fail "the engine did not save the song: $(cat "$E2E_TMP/points.txt")"
grep -q '^2:3:000 +OD1 Drive 127$' "$E2E_TMP/points.txt" ||
  fail "the saved point does not say Drive 127: $(cat "$E2E_TMP/points.txt")"

cc -shared -fPIC -o "$E2E_TMP/insertion_on.so" "$HERE/../e2e/timidity_insertion_on.c" ||
  fail "could not build the TiMidity++ preload"
printf 'soundfont %s\n' "$SF2" >"$E2E_TMP/timidity.cfg"
for song in original saved; do
  # A file TiMidity++ finds fault with gets a "Warning:" line ("Too
  # shorten midi file").
  LD_PRELOAD=$E2E_TMP/insertion_on.so timidity -c "$E2E_TMP/timidity.cfg" -EFreverb=d -EFchorus=d -EFns=0 \
    -Ow -o "$E2E_TMP/$song.wav" "$E2E_TMP/$song.mid" >"$E2E_TMP/$song.log" 2>&1 ||
    fail "TiMidity++ failed on the $song song: $(cat "$E2E_TMP/$song.log")"
  if grep -Ei 'warning|error|corrupt|truncat|unexpected|ignored' "$E2E_TMP/$song.log"; then
    fail "TiMidity++ warned about the $song song"
  fi
done

# RMS level in dB of a stretch of a render.
level() {
  local out
  out=$(sox "$1" -n trim "$2" "$3" stats 2>&1) || fail "sox failed: $out"
  awk '/^RMS lev dB/ { print $4; found = 1 } END { exit !found }' <<<"$out" || fail "no level from sox: $out"
}
first_a=$(level "$E2E_TMP/original.wav" 0.5 2)
first_b=$(level "$E2E_TMP/saved.wav" 0.5 2)
second_a=$(level "$E2E_TMP/original.wav" 3.5 2)
second_b=$(level "$E2E_TMP/saved.wav" 3.5 2)
echo "first note: original $first_a dB, saved $first_b dB; second note: original $second_a dB, saved $second_b dB"
awk -v a="$first_a" -v b="$first_b" 'BEGIN { d = a - b; exit !(d < 0.1 && d > -0.1) }' ||
  fail "the first note changed, though its point did not"
awk -v a="$second_a" -v b="$second_b" 'BEGIN { exit !(b - a >= 1) }' ||
  fail "the second note is not louder with Drive 127 than with 10"
echo PASS
