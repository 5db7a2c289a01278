#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "midi/GsMessages.h"

namespace gsod {

// The effect settings as Muse exclusive-data text: the effect-type line,
// one line per slider (slider order) with its position, an empty
// line, and the sixteen part-assignment member lines. 34 lines, each ending
// in CR LF. Positions are held to 0..127 so a value is always two digits.
// Every line's header carries `deviceByte` (held to 10h..1Fh) as the device ID.
std::string buildMuseText(const std::array<int, 16>& positions,
                          std::uint8_t deviceByte = kDefaultDeviceByte);

}  // namespace gsod
