#include "song/SongMeta.h"

#include <algorithm>

namespace gsod {

namespace {

constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint16_t kSmpteBit = 0x8000;
constexpr unsigned kByteBits = 8;
constexpr std::uint8_t kTicksPerFrameMask = 0xFF;
constexpr int kDropFrameRate = 29;
constexpr double kDropFrameFps = 29.97;
constexpr std::uint8_t kVlqMore = 0x80;
constexpr std::uint8_t kVlqDigits = 0x7F;
// FF and the kind come before a meta event's length.
constexpr std::size_t kMetaHeader = 2;

}  // namespace

std::vector<SongMetaEvent> songMetaEvents(const Song& song, std::uint8_t metaType) {
  std::vector<SongMetaEvent> found;
  for (const SongTrack& track : song.tracks) {
    for (const SongEvent& e : track.events) {
      if (e.status != kMetaEvent || e.metaType != metaType) continue;
      // The reader checked the length.
      const std::uint8_t* p = song.eventBytes(e) + kMetaHeader;
      const std::uint8_t* end = song.eventBytes(e) + e.size;
      std::uint32_t length = 0;
      while (p < end) {
        const std::uint8_t b = *p++;
        length = (length << 7) | (b & kVlqDigits);
        if (!(b & kVlqMore)) break;
      }
      found.push_back({e.tick, std::span<const std::uint8_t>(p, std::min<std::size_t>(length, end - p))});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
  return found;
}

bool isSmpte(const Song& song) { return (song.division & kSmpteBit) != 0; }

SmpteDivision smpteDivision(const Song& song) {
  if (!isSmpte(song)) return {};
  const int frames = -static_cast<std::int8_t>(song.division >> kByteBits);
  const int ticks = std::max(1, song.division & kTicksPerFrameMask);
  return {frames == kDropFrameRate ? kDropFrameFps : std::max(1, frames), ticks};
}

}  // namespace gsod
