#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "song/Song.h"

namespace gsod {

// A GS data set in the song that a module takes for its effect: a GS
// reset, the effect type or parameters (40 03 xx) or a part's effect
// assign (40 4x 22), to device 10h..1Fh or 7Fh, with a right checksum.
struct EffectMessage {
  int track = 0;
  std::size_t event = 0;
  std::uint32_t tick = 0;
  std::vector<std::uint8_t> bytes;  // F0 .. F7
  bool reset = false;

  std::uint8_t deviceByte() const;
};

// Every such message, in the order a player sends them: by tick, then
// track, then place in the track. A message split over several events
// is not one a reader can take apart, and is left alone.
std::vector<EffectMessage> findEffectMessages(const Song& song);

}  // namespace gsod
