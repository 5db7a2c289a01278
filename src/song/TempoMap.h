#pragma once
#include <cstdint>
#include <vector>

#include "song/Song.h"

namespace gsod {

// Ticks to time from the song's tempo changes (Set Tempo in any track; a
// song starts at 120 BPM) or, for an SMPTE division, from its frame rate.
class TempoMap {
 public:
  explicit TempoMap(const Song& song);

  // Microseconds from the song's start to `tick`.
  double microsecondsAt(std::uint32_t tick) const;
  // The fewest ticks after `from` that last at least `ms`; at least 1 for
  // any wait above zero.
  std::uint32_t ticksFor(std::uint32_t from, int ms) const;

 private:
  struct Segment {
    std::uint32_t tick;
    double startUs;
    double usPerTick;
  };
  const Segment& segmentAt(std::uint32_t tick) const;

  std::vector<Segment> segments_;
};

}  // namespace gsod
