#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "song/Song.h"

namespace gsod {

// A tick as bars, beats and ticks: 1-based bar and beat.
struct BarBeat {
  std::int64_t bar = 1;
  int beat = 1;
  std::uint32_t tick = 0;
};

// Bars and beats from the song's time signatures (in any track; 4/4 until
// the first). A signature that comes in mid-bar starts a bar there. An
// SMPTE song counts 4/4 at 120 BPM.
class MeterMap {
 public:
  explicit MeterMap(const Song& song);

  BarBeat at(std::uint32_t tick) const;
  // "5:1:000"
  std::string text(std::uint32_t tick) const;
  // The length of a beat where `tick` lies.
  std::uint32_t beatTicks(std::uint32_t tick) const;
  // Every bar's first tick up to `endTick`, at most `limit` of them.
  std::vector<std::uint32_t> barStarts(std::uint32_t endTick, std::size_t limit) const;

 private:
  struct Segment {
    std::uint32_t tick;
    std::int64_t firstBar;
    int beatsPerBar;
    std::uint32_t beatTicks;
  };
  const Segment& segmentAt(std::uint32_t tick) const;

  std::vector<Segment> segments_;
};

}  // namespace gsod
