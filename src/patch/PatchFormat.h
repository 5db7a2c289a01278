#pragma once
#include <cstdint>
#include <span>

#include "patch/PatchReadResult.h"

namespace gsod {

enum class PatchFormat { Syx, Smf, Text };

// Told by the content, not the file name, so Open and Paste agree: "MThd"
// starts a MIDI file, F0 a .syx, anything else is read as text.
PatchFormat detectPatchFormat(std::span<const std::uint8_t> bytes);

// Reads the content with the reader of its format.
PatchReadResult readPatch(std::span<const std::uint8_t> bytes);

}  // namespace gsod
