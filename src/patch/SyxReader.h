#pragma once
#include <cstdint>
#include <span>

#include "patch/PatchReadResult.h"

namespace gsod {

// Reads a .syx file: exclusive messages (F0 .. F7) back to back. Nothing
// may stand between them, not even padding, since a stray byte there means
// the file is not what it claims to be. Errors give the byte offset.
PatchReadResult readSyx(std::span<const std::uint8_t> bytes);

}  // namespace gsod
