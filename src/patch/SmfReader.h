#pragma once
#include <cstdint>
#include <span>

#include "patch/PatchReadResult.h"

namespace gsod {

// Reads the exclusive events of a Standard MIDI File (format 0 or 1, every
// track in file order). A message divided into F0 and F7 continuation
// events is joined; an F7 escape that holds one whole F0 .. F7 message is
// taken too, since the module would receive exactly those bytes. Channel
// and meta events are parsed and skipped, running status included; they are
// not counted as ignored messages. Errors give track, event and byte offset.
PatchReadResult readSmf(std::span<const std::uint8_t> bytes);

}  // namespace gsod
