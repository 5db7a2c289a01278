#pragma once
#include <array>
#include <cstdint>

#include "midi/GsMessages.h"

namespace gsod {

// One effect-parameter slider: its label caption, range, start position
// and the low byte of the GS address (40 03 xx) it writes.
struct EffectSlider {
  const char* caption;
  int max;
  int initial;
  std::uint8_t addressLow;
};

// The sixteen effect sliders, in slider order (not address order).
inline constexpr std::array<EffectSlider, 16> kEffectSliders{{
    {"OD1 Sel", 1, 0, 0x03},
    {"+OD1 Drive", 127, 48, 0x04},
    {"OD1 Amp", 3, 1, 0x05},
    {"OD1 Amp Sw", 1, 1, 0x06},
    {"OD1 Pan", 127, 0, 0x12},
    {"OD1 Level", 127, 96, 0x13},
    {"OD2 Sel", 1, 1, 0x08},
    {"#OD2 Drive", 127, 76, 0x09},
    {"OD2 Amp", 3, 3, 0x0A},
    {"OD2 Smp Sw", 1, 1, 0x0B},
    {"OD2 Pan", 127, 127, 0x14},
    {"OD2 Level", 127, 84, 0x15},
    {"Level", 127, 127, 0x16},
    {"EFX To Rev", 127, 40, 0x17},
    {"EFX To Cho", 127, 0, 0x18},
    {"EFX To Dly", 127, 0, 0x19},
}};

// The 11-byte DT1 message that writes `position` to slider `index` (0..15),
// addressed to `deviceByte`.
std::array<std::uint8_t, 11> buildParamMessage(int index, int position,
                                               std::uint8_t deviceByte = kDefaultDeviceByte);

}  // namespace gsod
