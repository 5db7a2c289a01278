#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "song/EffectMessage.h"
#include "song/MeterMap.h"

namespace gsod {

// Effect messages that belong together: each less than a beat after the
// one before. The point is at its first message's tick, in its track.
struct EffectPoint {
  std::uint32_t tick = 0;
  int track = 0;
  std::vector<std::size_t> messages;  // indices into the song's effect messages
};

std::vector<EffectPoint> groupEffectPoints(const std::vector<EffectMessage>& messages,
                                           const MeterMap& meter);

}  // namespace gsod
