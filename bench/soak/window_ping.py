#!/usr/bin/env python3
"""Measures how fast a window's event loop answers, by _NET_WM_PING.

A client that lists _NET_WM_PING in WM_PROTOCOLS must send the ping back
to the root window; Qt does so from its GUI thread, so the round trip
includes the wait for the program's event loop.

    window_ping.py WINDOW_ID OUT_FILE [INTERVAL_S]

Pings every INTERVAL_S seconds (default 2) until SIGTERM and appends one
line per ping to OUT_FILE: "<seconds since start> <round trip in ms>",
or "<seconds> timeout" when no answer came within the timeout.
"""
import select
import signal
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

ANSWER_TIMEOUT_S = 2.0
SENT_EVENT_MASK = 0x7F


class Pinger:
    def __init__(self, window_id):
        self.display_ = display.Display()
        self.root_ = self.display_.screen().root
        self.window_ = self.display_.create_resource_object("window", window_id)
        self.protocols_ = self.display_.intern_atom("WM_PROTOCOLS")
        self.ping_ = self.display_.intern_atom("_NET_WM_PING")
        self.serial_ = 0
        # Qt sends the answer to the root window for StructureNotify and
        # SubstructureRedirect listeners; nobody holds the redirect here.
        self.root_.change_attributes(event_mask=X.StructureNotifyMask)
        self.display_.sync()

    def advertises_ping(self):
        atoms = self.window_.get_wm_protocols() or []
        return self.ping_ in atoms

    def ping(self):
        """Round trip in ms, or None when the window did not answer."""
        self.serial_ += 1
        stamp = self.serial_
        message = event.ClientMessage(
            window=self.window_, client_type=self.protocols_,
            data=(32, [self.ping_, stamp, self.window_.id, 0, 0]))
        start = time.monotonic()
        self.window_.send_event(message, event_mask=X.NoEventMask)
        self.display_.flush()
        deadline = start + ANSWER_TIMEOUT_S
        while True:
            while self.display_.pending_events():
                e = self.display_.next_event()
                # The answer is a sent event: its type carries the 0x80 flag.
                if ((e.type & SENT_EVENT_MASK) == X.ClientMessage
                        and e.client_type == self.protocols_
                        and e.data[1][0] == self.ping_ and e.data[1][1] == stamp):
                    return (time.monotonic() - start) * 1000.0
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display_.fileno()], [], [], left)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    window_id = int(sys.argv[1], 0)
    out_path = sys.argv[2]
    interval = float(sys.argv[3]) if len(sys.argv) == 4 else 2.0
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(True))
    pinger = Pinger(window_id)
    if not pinger.advertises_ping():
        sys.exit("window %#x does not list _NET_WM_PING in WM_PROTOCOLS" % window_id)
    begin = time.monotonic()
    with open(out_path, "a", buffering=1) as out:
        while not stop:
            rtt = pinger.ping()
            at = time.monotonic() - begin
            out.write("%.1f %s\n" % (at, "timeout" if rtt is None else "%.2f" % rtt))
            # Sleeps in small steps so SIGTERM ends it promptly.
            wake = time.monotonic() + interval
            while not stop and time.monotonic() < wake:
                time.sleep(min(0.1, wake - time.monotonic()))


if __name__ == "__main__":
    main()
