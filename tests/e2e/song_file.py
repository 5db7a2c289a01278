#!/usr/bin/env python3
"""Standard MIDI files for the song scenarios, written and read here alone.

  song_file.py write PATH      a three-track song with two effect points
  song_file.py events PATH     every event, one a line: track, tick, hex

The song: track 1 sets the tempo (120 BPM) and the metre (4/4); track 2
sets the effect up at the start (GS reset, OD1/OD2, part 1 through it) and
moves "+OD1 Drive" to 90 at bar 3; track 3 plays a note a bar on part 1,
in running status, to the end of bar 4. Division 480.
"""
import struct
import sys

DIVISION = 480
BAR = 4 * DIVISION


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def dt1(*address_and_data):
    total = sum(address_and_data)
    return bytes([0xF0, 0x41, 0x10, 0x42, 0x12, *address_and_data, (128 - total % 128) % 128, 0xF7])


def sysex(delta, message):
    return vlq(delta) + b"\xF0" + vlq(len(message) - 1) + message[1:]


def track(events):
    body = events + b"\x00\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def song():
    conductor = track(bytes.fromhex("00FF580404021808" "00FF510307A120"))
    reset = bytes.fromhex("F0411042124000 7F0041F7".replace(" ", ""))
    effect = track(sysex(0, reset) + sysex(120, dt1(0x40, 0x03, 0x00, 0x11, 0x03)) +
                   sysex(60, dt1(0x40, 0x41, 0x22, 0x01)) + sysex(2 * BAR - 180, dt1(0x40, 0x03, 0x04, 90)))
    notes = b""
    for bar in range(4):
        notes += vlq(0 if bar == 0 else DIVISION) + (b"\x90\x3C\x64" if bar == 0 else b"\x3C\x64")
        notes += vlq(3 * DIVISION) + b"\x3C\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 3, DIVISION)
    return header + conductor + effect + track(notes)


def events(data):
    """Decodes every event; running status is spelled out, so files that
    differ only in running status list the same events."""
    if data[:4] != b"MThd":
        raise SystemExit("not a MIDI file")
    length, _, ntracks, _ = struct.unpack(">IHHH", data[4:14])
    pos = 8 + length
    out = []
    for t in range(ntracks):
        if data[pos:pos + 4] != b"MTrk":
            raise SystemExit("track %d: no MTrk" % (t + 1))
        (size,) = struct.unpack(">I", data[pos + 4:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if len(body) != size:
            raise SystemExit("track %d: cut short" % (t + 1))
        pos += 8 + size
        i, tick, status = 0, 0, 0

        def number():
            nonlocal i
            n = 0
            while True:
                b = body[i]
                i += 1
                n = (n << 7) | (b & 0x7F)
                if not b & 0x80:
                    return n

        while i < len(body):
            tick += number()
            b = body[i]
            if b == 0xFF:
                kind = body[i + 1]
                i += 2
                n = number()
                event = bytes([0xFF, kind]) + body[i:i + n]
                i += n
            elif b in (0xF0, 0xF7):
                i += 1
                n = number()
                event = (b"\xF0" if b == 0xF0 else b"") + body[i:i + n]
                i += n
            else:
                if b & 0x80:
                    status = b
                    i += 1
                size = 1 if status >> 4 in (0xC, 0xD) else 2
                event = bytes([status]) + body[i:i + size]
                i += size
            out.append("%d %d %s" % (t + 1, tick, event.hex(" ").upper()))
    if pos != len(data):
        raise SystemExit("%d bytes after the last track" % (len(data) - pos))
    return out


if __name__ == "__main__":
    command, path = sys.argv[1], sys.argv[2]
    if command == "write":
        with open(path, "wb") as f:
            f.write(song())
    elif command == "events":
        with open(path, "rb") as f:
            print("\n".join(events(f.read())))
    else:
        raise SystemExit("usage: song_file.py write|events PATH")
