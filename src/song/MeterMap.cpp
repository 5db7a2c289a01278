/*
 * Converts ticks to bar, beat and leftover ticks under a song's time signatures. The constructor
 * builds a list of segments, each with one meter, and a query finds the segment holding its tick
 * and counts from there. The list starts at tick 0 and is never left empty, and beats per bar and
 * ticks per beat are at least one, so a lookup finds a segment and no division meets a zero.
 */
#include "song/MeterMap.h"

#include <algorithm>

#include "song/SongMeta.h"

namespace gsod {

namespace {

constexpr std::uint8_t kTimeSignature = 0x58;
constexpr std::size_t kSignatureBytes = 2;
constexpr int kDefaultBeats = 4;
constexpr std::uint32_t kQuartersPerWhole = 4;
// Beats below a 1/64 note are no notation anyone writes.
constexpr std::uint8_t kLongestDenominatorPower = 6;
// An SMPTE song has no beats: half a second stands for one (120 BPM).
constexpr double kSmpteBeatSeconds = 0.5;
// "5:1:000": ticks written with at least three digits.
constexpr std::size_t kTickDigits = 3;

}  // namespace

MeterMap::MeterMap(const Song& song) {
  std::uint32_t quarter = song.division;
  if (isSmpte(song)) {
    const SmpteDivision smpte = smpteDivision(song);
    // At 25 frames of 40 ticks, a beat is 25 * 40 * 0.5 = 500 ticks. Such a song gets this one
    // segment, and its time signatures are not read.
    quarter = static_cast<std::uint32_t>(smpte.framesPerSecond * smpte.ticksPerFrame * kSmpteBeatSeconds);
    segments_.push_back({0, 1, kDefaultBeats, std::max<std::uint32_t>(1, quarter)});
    return;
  }
  segments_.push_back({0, 1, kDefaultBeats, std::max<std::uint32_t>(1, quarter)});
  for (const SongMetaEvent& m : songMetaEvents(song, kTimeSignature)) {
    // A signature of zero beats would make a bar of zero ticks, by which the code divides.
    if (m.data.size() < kSignatureBytes || m.data[0] == 0) continue;
    const std::uint8_t power = std::min(m.data[1], kLongestDenominatorPower);
    // The second byte is a power of two: at 480 ticks per quarter, 6/8 has power 3 and a beat of
    // 1920 >> 3 = 240 ticks.
    const std::uint32_t beat = std::max<std::uint32_t>(1, quarter * kQuartersPerWhole >> power);
    const Segment& last = segments_.back();
    // Rounds up to whole bars: with bars of 1920 ticks from bar 1, a signature at 1920 starts bar
    // 2 and one at 2000 starts bar 3.
    const std::uint32_t barTicks = static_cast<std::uint32_t>(last.beatsPerBar) * last.beatTicks;
    // A bar begun before the signature counts whole.
    const std::int64_t firstBar = last.firstBar + (std::int64_t{m.tick} - last.tick + barTicks - 1) / barTicks;
    // A later signature at the same tick replaces the earlier and keeps its bar number. `last`
    // refers to the removed segment, so it must not be used after this.
    if (m.tick == last.tick) segments_.pop_back();
    segments_.push_back({m.tick, firstBar, m.data[0], beat});
  }
}

const MeterMap::Segment& MeterMap::segmentAt(std::uint32_t tick) const {
  // Finds the first segment that starts after the tick; the one before it holds the tick.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), tick,
                             [](std::uint32_t t, const Segment& s) { return t < s.tick; });
  return *std::prev(it);
}

// Bars and beats count from 1, ticks from 0: in 4/4 at 480, tick 2500 is bar 2, beat 2, tick 100.
BarBeat MeterMap::at(std::uint32_t tick) const {
  const Segment& s = segmentAt(tick);
  const std::uint32_t barTicks = static_cast<std::uint32_t>(s.beatsPerBar) * s.beatTicks;
  const std::uint32_t elapsed = tick - s.tick;
  const std::uint32_t inBar = elapsed % barTicks;
  return {s.firstBar + elapsed / barTicks, 1 + static_cast<int>(inBar / s.beatTicks),
          inBar % s.beatTicks};
}

std::string MeterMap::text(std::uint32_t tick) const {
  const BarBeat b = at(tick);
  std::string ticks = std::to_string(b.tick);
  if (ticks.size() < kTickDigits) ticks.insert(0, kTickDigits - ticks.size(), '0');
  return std::to_string(b.bar) + ":" + std::to_string(b.beat) + ":" + ticks;
}

std::uint32_t MeterMap::beatTicks(std::uint32_t tick) const { return segmentAt(tick).beatTicks; }

std::vector<std::uint32_t> MeterMap::barStarts(std::uint32_t endTick, std::size_t limit) const {
  std::vector<std::uint32_t> starts;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    // In 64 bits, as endTick + 1 and the step past the last bar could wrap near 2^32.
    const std::uint64_t barTicks = static_cast<std::uint64_t>(s.beatsPerBar) * s.beatTicks;
    // A new signature cuts the running bar short, and its own tick is the next bar start. endTick
    // itself counts, and `limit` holds for all segments together.
    const std::uint64_t until = i + 1 < segments_.size() ? segments_[i + 1].tick : std::uint64_t{endTick} + 1;
    for (std::uint64_t t = s.tick; t < until && t <= endTick && starts.size() < limit; t += barTicks)
      starts.push_back(static_cast<std::uint32_t>(t));
  }
  return starts;
}

}  // namespace gsod
