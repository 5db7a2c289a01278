#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "song/Song.h"

namespace gsod {

// A meta event's tick and data (after its length), from any track.
struct SongMetaEvent {
  std::uint32_t tick = 0;
  std::span<const std::uint8_t> data;
};

// Every meta event of this kind in tick order; at one tick, in track order.
std::vector<SongMetaEvent> songMetaEvents(const Song& song, std::uint8_t metaType);

// The SMPTE division's frames per second (29 standing for 29.97) and
// ticks per frame; nothing for ticks per quarter note.
struct SmpteDivision {
  double framesPerSecond = 0;
  int ticksPerFrame = 0;
};
bool isSmpte(const Song& song);
SmpteDivision smpteDivision(const Song& song);

}  // namespace gsod
