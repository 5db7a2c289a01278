#pragma once
#include <string_view>

#include "patch/PatchReadResult.h"

namespace gsod {

// Reads text with exclusive messages: Muse *DATA lines as the export
// writes them (*DATA"41,10,42,12(40,03,04,30)", the bytes in parentheses
// followed by their Roland checksum) and hex lines as "copy as hex" writes
// them (F0 41 10 42 12 40 03 04 30 09 F7). Hex digits may be lower case and
// a *DATA line may end in a ;comment. Lines starting with ';' are comments
// (the export's member lines are) and any other line is Muse text that
// sets nothing here; both are skipped. Errors give the line number.
PatchReadResult readMuseText(std::string_view text);

}  // namespace gsod
