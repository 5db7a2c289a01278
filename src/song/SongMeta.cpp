/*
 * Collects meta events of one kind across the tracks and decodes the SMPTE form of the division
 * word. The collected data spans point into the song's bytes, so the song must outlive them.
 */
#include "song/SongMeta.h"

#include <algorithm>

namespace gsod {

namespace {

constexpr std::uint16_t kSmpteBit = 0x8000;
constexpr unsigned kByteBits = 8;
constexpr std::uint8_t kTicksPerFrameMask = 0xFF;
constexpr int kDropFrameRate = 29;
constexpr double kDropFrameFps = 29.97;

}  // namespace

std::vector<SongMetaEvent> songMetaEvents(const Song& song, std::uint8_t metaType) {
  std::vector<SongMetaEvent> found;
  for (const SongTrack& track : song.tracks) {
    for (const SmfEvent& e : track.events) {
      if (e.status != kSmfMetaEvent || e.metaType != metaType) continue;
      found.push_back({e.tick, song.eventData(e)});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
  return found;
}

bool isSmpte(const Song& song) { return (song.division & kSmpteBit) != 0; }

SmpteDivision smpteDivision(const Song& song) {
  if (!isSmpte(song)) return {};
  // The high byte is a negative frame count: 0xE728 gives 25 frames of 40 ticks. Both values are
  // kept at 1 or more because the tempo map divides by them.
  const int frames = -static_cast<std::int8_t>(song.division >> kByteBits);
  const int ticks = std::max(1, song.division & kTicksPerFrameMask);
  return {frames == kDropFrameRate ? kDropFrameFps : std::max(1, frames), ticks};
}

}  // namespace gsod
