#pragma once
#include <array>
#include <cstdint>

#include "midi/MidiHeader.h"

namespace gsod {

// The part of the program state that the port operations own.
struct PortState {
  int DeviceCount = 0;
  int DeviceId = 0;
  std::array<int, 129> DeviceIds{};
  MidiHeader SysExHeader{};
  MidiHeader ParamHeader{};
  std::uint32_t LastMidiResult = 0;
};

}  // namespace gsod
