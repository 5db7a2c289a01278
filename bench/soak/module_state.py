#!/usr/bin/env python3
"""Compares what a GS module would hold after a captured MIDI stream with
what the editor's window shows, read through its Muse text export.

    module_state.py CAPTURE EXPORT [--assign 0|1] [--program N] [--bank N]

CAPTURE is a `jack_midi_dump -a` file; EXPORT the clipboard text of
"ToMuse". The stream is decoded from the message formats alone: GS DT1
exclusives (F0 41 10 42 12 addr addr addr data.. sum F7) and channel
messages of part 1. The optional expectations come from the caller's own
count of clicks. Prints the figures; exit status 0 when every checked
value matches and every message is well-formed, 1 otherwise.
"""
import argparse
import re
import sys

GS_HEADER = [0xF0, 0x41, 0x10, 0x42, 0x12]
GS_RESET = (0x40, 0x00, 0x7F)
EFX_TYPE = (0x40, 0x03, 0x00)
OD1_OD2 = [0x11, 0x03]
EFX_ASSIGN_PART1 = (0x40, 0x41, 0x22)
EFX_PARAMETER_HIGH = (0x40, 0x03)

# The OD1/OD2 parameters by address low byte, with the values the module
# loads when it receives the effect type (the window's start positions).
OD_DEFAULTS = {
    0x03: 0, 0x04: 48, 0x05: 1, 0x06: 1, 0x12: 0, 0x13: 96,
    0x08: 1, 0x09: 76, 0x0A: 3, 0x0B: 1, 0x14: 127, 0x15: 84,
    0x16: 127, 0x17: 40, 0x18: 0, 0x19: 0,
}
PARAMETER_MAX = {a: (1 if a in (0x03, 0x06, 0x08, 0x0B) else 3 if a in (0x05, 0x0A) else 127)
                 for a in OD_DEFAULTS}

CHANNEL_MESSAGE_LENGTH = {0x80: 3, 0x90: 3, 0xA0: 3, 0xB0: 3, 0xC0: 2, 0xD0: 2, 0xE0: 3}
PAN, TONE_MAP, BANK_SELECT = 0x0A, 0x20, 0x00

CAPTURE_LINE = re.compile(r"^\s*[0-9+-]+:\s(.*)$")
HEX_BYTE = re.compile(r"^[0-9a-fA-F]{2}$")
EXPORT_PARAMETER = re.compile(r'^\*DATA"41,10,42,12\(40,03,([0-9A-F]{2}),([0-9A-F]{2})\)"$')
EXPORT_TYPE_LINE = '*DATA"41,10,42,12(40,03,00,11,03)"'


def read_capture(path):
    """The captured messages, each a list of byte values."""
    messages = []
    with open(path, "rb") as f:
        for raw in f:
            m = CAPTURE_LINE.match(raw.decode("latin-1"))
            if not m:
                continue
            data = []
            for token in m.group(1).split():
                if not HEX_BYTE.match(token):
                    break  # the dump's description of the message follows
                data.append(int(token, 16))
            if data:
                messages.append(data)
    return messages


def gs_checksum(body):
    return (128 - sum(body) % 128) % 128


class Module:
    """What a GS module holds of the effect and part 1, message by message."""

    def __init__(self):
        self.efx_type = None
        self.parameters = {}
        self.assign = 0
        self.program = 0
        self.bank = 0
        self.tone_map = 0
        self.pan = 64
        self.sounding = set()
        self.malformed = []
        self.counts = {"messages": 0, "exclusive": 0, "parameter": 0, "reset": 0,
                       "type": 0, "assign": 0, "note on": 0, "note off": 0, "tone": 0}

    def feed(self, message):
        self.counts["messages"] += 1
        status = message[0]
        if status == 0xF0:
            self.exclusive(message)
        elif status & 0xF0 in CHANNEL_MESSAGE_LENGTH:
            self.channel(message)
        else:
            self.malformed.append(message)

    def exclusive(self, message):
        self.counts["exclusive"] += 1
        if (len(message) < 11 or message[:5] != GS_HEADER or message[-1] != 0xF7
                or any(b > 0x7F for b in message[5:-1])
                or gs_checksum(message[5:-2]) != message[-2]):
            self.malformed.append(message)
            return
        address = tuple(message[5:8])
        data = message[8:-2]
        if address == GS_RESET and data == [0x00]:
            self.counts["reset"] += 1
            self.efx_type, self.parameters, self.assign = None, {}, 0
            self.program, self.bank, self.pan = 0, 0, 64
        elif address == EFX_TYPE:
            self.counts["type"] += 1
            self.efx_type = data
            self.parameters = dict(OD_DEFAULTS) if data == OD1_OD2 else {}
        elif address == EFX_ASSIGN_PART1 and len(data) == 1:
            self.counts["assign"] += 1
            self.assign = data[0]
        elif address[:2] == EFX_PARAMETER_HIGH and address[2] in OD_DEFAULTS and len(data) == 1:
            self.counts["parameter"] += 1
            if data[0] > PARAMETER_MAX[address[2]]:
                self.malformed.append(message)
            self.parameters[address[2]] = data[0]
        else:
            self.malformed.append(message)

    def channel(self, message):
        status = message[0]
        kind, channel = status & 0xF0, status & 0x0F
        if len(message) != CHANNEL_MESSAGE_LENGTH[kind] or any(b > 0x7F for b in message[1:]):
            self.malformed.append(message)
            return
        if channel != 0:
            return
        if kind == 0x90 and message[2] > 0:
            self.counts["note on"] += 1
            self.sounding.add(message[1])
        elif kind == 0x80 or kind == 0x90:
            self.counts["note off"] += 1
            self.sounding.discard(message[1])
        elif kind == 0xB0 and message[1] in (PAN, TONE_MAP, BANK_SELECT):
            self.counts["tone"] += 1
            if message[1] == PAN:
                self.pan = message[2]
            elif message[1] == TONE_MAP:
                self.tone_map = message[2]
            else:
                self.bank = message[2]
        elif kind == 0xC0:
            self.program = message[1]


def read_export(path):
    """The sixteen exported values by address low byte; raises on a bad text."""
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    if len(lines) < 17 or lines[0] != EXPORT_TYPE_LINE:
        raise ValueError("export does not start with the effect-type line: %r" % lines[:2])
    values = {}
    for line in lines[1:17]:
        m = EXPORT_PARAMETER.match(line)
        if not m:
            raise ValueError("not a parameter line of the export: %r" % line)
        values[int(m.group(1), 16)] = int(m.group(2), 16)
    if set(values) != set(OD_DEFAULTS):
        raise ValueError("export addresses %s" % sorted(values))
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("capture")
    parser.add_argument("export")
    parser.add_argument("--assign", type=int)
    parser.add_argument("--program", type=int, help="1..128, as the window shows it")
    parser.add_argument("--bank", type=int)
    args = parser.parse_args()

    module = Module()
    for message in read_capture(args.capture):
        module.feed(message)
    window = read_export(args.export)

    differences = []
    if module.efx_type != OD1_OD2:
        differences.append("effect type %s, not OD1/OD2" % module.efx_type)
    for address in sorted(OD_DEFAULTS):
        held = module.parameters.get(address)
        if held != window[address]:
            differences.append("40 03 %02X: module %s, window %d" % (address, held, window[address]))
    if args.assign is not None and module.assign != args.assign:
        differences.append("assign: module %d, window %d" % (module.assign, args.assign))
    if args.program is not None and module.program + 1 != args.program:
        differences.append("program: module %d, window %d" % (module.program + 1, args.program))
    if args.bank is not None and module.bank != args.bank:
        differences.append("bank: module %d, window %d" % (module.bank, args.bank))
    left_sounding = sorted(module.sounding)

    c = module.counts
    print("capture: %d messages: %d GS resets, %d effect types, %d parameters, %d assigns, "
          "%d tone controls, %d note on, %d note off" % (
              c["messages"], c["reset"], c["type"], c["parameter"], c["assign"], c["tone"],
              c["note on"], c["note off"]))
    print("module: values %s; assign %d; program %d, bank %d, tone map %d, pan %d" % (
        " ".join("%02X=%d" % (a, module.parameters.get(a, -1)) for a in sorted(OD_DEFAULTS)),
        module.assign, module.program + 1, module.bank, module.tone_map, module.pan))
    print("window: values %s" % " ".join("%02X=%d" % (a, window[a]) for a in sorted(window)))
    for d in differences:
        print("DIFFERS: " + d)
    for m in module.malformed[:20]:
        print("MALFORMED: " + " ".join("%02x" % b for b in m))
    if left_sounding:
        print("LEFT SOUNDING: notes %s" % left_sounding)
    print("summary: %d/16 values equal, %d differences, %d malformed, %d notes left sounding" % (
        sum(1 for a in OD_DEFAULTS if module.parameters.get(a) == window[a]),
        len(differences), len(module.malformed), len(left_sounding)))
    return 0 if not differences and not module.malformed and not left_sounding else 1


if __name__ == "__main__":
    sys.exit(main())
