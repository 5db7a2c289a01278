#include "effect/EffectParameters.h"

#include "midi/GsMessages.h"

namespace gsod {

std::array<std::uint8_t, 11> buildParamMessage(int index, int position,
                                               std::uint8_t deviceByte) {
  return buildDt1(0x40, 0x03, kEffectSliders.at(static_cast<std::size_t>(index)).addressLow,
                  static_cast<std::uint8_t>(position & 0xFF), deviceByte);
}

}  // namespace gsod
