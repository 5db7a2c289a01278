#pragma once
#include <string>

#include "midi/MidiResult.h"

namespace gsod {

// Text shown when the last open attempt of start-up failed.
std::string startupOpenMessage(MidiResult result);
// Text shown when a device switch could not open the new device.
std::string switchOpenMessage();
// Text shown after a reported block send; empty when nothing is shown.
std::string reportedSendMessage(MidiResult result);
// Shown at start-up when there is no output device at all.
std::string noDeviceMessage();

}  // namespace gsod
