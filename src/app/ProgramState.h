#pragma once
#include <array>
#include <cstdint>

#include "midi/PortState.h"

namespace gsod {

// The program state record: zero-filled at construction, owned by the
// main window; start-up sets the start values before any handler runs.
struct ProgramState : PortState {
  int CurrentNote = 0;
  int CurrentProgram = 0;
  int ToneMap = 0;
  int CurrentBank = 0;
  int SourcePan = 0;
  std::array<int, 13> KeyHeld{};
  int ParamChecksum = 0;
  // Kept for the record; the device switch sends none of it (22 zero
  // bytes are not a MIDI message).
  std::array<std::uint8_t, 22> SwitchBlock{};
  std::array<std::uint8_t, 11> ParamMessage{};
};

}  // namespace gsod
