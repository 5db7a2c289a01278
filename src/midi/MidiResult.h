#pragma once
#include <cstdint>
#include <string>

namespace gsod {

// Result codes of the output service. The numbers are the classic
// multimedia-service codes, because the messages the user sees are keyed
// by them. Values outside the named ones may occur (e.g. 14).
enum class MidiResult : std::uint32_t {
  NoError = 0,
  Error = 1,
  BadDeviceId = 2,
  NotEnabled = 3,
  Allocated = 4,
  InvalHandle = 5,
  NoDriver = 6,
  NoMem = 7,
  NotSupported = 8,
  BadErrNum = 9,
  InvalFlag = 10,
  InvalParam = 11,
  HandleBusy = 12,
  InvalidAlias = 13,
  LastError = 20,
  Unprepared = 64,
  StillPlaying = 65,
  NoMap = 66,
  NotReady = 67,
  NoDevice = 68,
  InvalidSetup = 69,
};

constexpr std::uint32_t code(MidiResult r) { return static_cast<std::uint32_t>(r); }
constexpr MidiResult resultFromCode(std::uint32_t c) { return static_cast<MidiResult>(c); }

}  // namespace gsod
