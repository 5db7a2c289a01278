#pragma once
#include <memory>

#include "midi/MidiInService.h"
#include "midi/MidiOutService.h"

namespace gsod {

// The real ports, each backend found by its folder's name: JACK's through
// our own session (jack/) where the program is built with JACK, every
// other system's through RtMidi (rtmidi/).
//
// The output lists the ports of every system that works here as one list
// (JACK's while a server runs beside ALSA's); the input listens through
// one system at a time, JACK while a server runs, else the next.
std::unique_ptr<MidiOutService> makeOutService();
std::unique_ptr<MidiInService> makeInService();

}  // namespace gsod
