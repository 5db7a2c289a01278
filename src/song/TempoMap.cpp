/*
 * Converts between ticks and time through a list of segments, each with its first tick, its start
 * in microseconds and its tick length. The constructor puts a segment at tick 0 before anything
 * else, so every lookup finds one, and appends the rest in tick order, which the binary searches
 * need.
 */
#include "song/TempoMap.h"

#include <algorithm>
#include <cmath>

#include "song/SongMeta.h"

namespace gsod {

namespace {

constexpr std::uint8_t kSetTempo = 0x51;
constexpr std::size_t kTempoBytes = 3;
constexpr double kDefaultUsPerQuarter = 500000;
constexpr double kUsPerSecond = 1e6;
constexpr double kUsPerMs = 1000;
// Float sums that should be whole tick counts land a hair off.
constexpr double kTickTolerance = 1e-6;

}  // namespace

TempoMap::TempoMap(const Song& song) {
  if (isSmpte(song)) {
    const SmpteDivision smpte = smpteDivision(song);
    // 25 frames of 40 ticks make 1000 ticks a second, so a tick lasts 1000 microseconds.
    segments_.push_back({0, 0, kUsPerSecond / (smpte.framesPerSecond * smpte.ticksPerFrame)});
    return;
  }
  const double ticksPerQuarter = song.division;
  segments_.push_back({0, 0, kDefaultUsPerQuarter / ticksPerQuarter});
  for (const SongMetaEvent& m : songMetaEvents(song, kSetTempo)) {
    if (m.data.size() < kTempoBytes) continue;
    // The value is big-endian: 07 A1 20 is 500000, or 120 BPM.
    const std::uint32_t usPerQuarter = (std::uint32_t{m.data[0]} << 16) | (m.data[1] << 8) | m.data[2];
    if (usPerQuarter == 0) continue;
    const Segment& last = segments_.back();
    // Worked out before the pop below, which would leave `last` dangling. Of several tempos at one
    // tick, the last one counts.
    const double startUs = last.startUs + (m.tick - last.tick) * last.usPerTick;
    if (m.tick == last.tick) segments_.pop_back();
    segments_.push_back({m.tick, startUs, usPerQuarter / ticksPerQuarter});
  }
}

const TempoMap::Segment& TempoMap::segmentAt(std::uint32_t tick) const {
  auto it = std::upper_bound(segments_.begin(), segments_.end(), tick,
                             [](std::uint32_t t, const Segment& s) { return t < s.tick; });
  return *std::prev(it);
}

double TempoMap::microsecondsAt(std::uint32_t tick) const {
  const Segment& s = segmentAt(tick);
  return s.startUs + (tick - s.tick) * s.usPerTick;
}

// Walks on through tempo changes until the target time falls inside a segment. At 480 ticks per
// quarter, 1000 ms from tick 0 with 120 BPM dropping to 60 at tick 480 uses 500 ms up to there,
// then 240 slower ticks, giving 720. A positive wait gives at least 1 tick.
std::uint32_t TempoMap::ticksFor(std::uint32_t from, int ms) const {
  if (ms <= 0) return 0;
  const double target = microsecondsAt(from) + ms * kUsPerMs;
  auto it = std::upper_bound(segments_.begin(), segments_.end(), from,
                             [](std::uint32_t t, const Segment& s) { return t < s.tick; });
  for (auto s = std::prev(it); s != segments_.end(); ++s) {
    const double needed = std::ceil((target - s->startUs) / s->usPerTick - kTickTolerance);
    const double tick = std::max<double>(s->tick, needed + s->tick);
    const auto next = std::next(s);
    if (next == segments_.end() || tick <= next->tick)
      return static_cast<std::uint32_t>(std::clamp<double>(tick - from, 1, UINT32_MAX));
  }
  return 1;
}

}  // namespace gsod
