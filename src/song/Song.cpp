#include "song/Song.h"

#include <algorithm>

namespace gsod {

namespace {

// FF and the kind come before a meta event's length, the status alone
// before an exclusive event's.
constexpr std::size_t kMetaHeader = 2;
constexpr std::size_t kExclusiveHeader = 1;

}  // namespace

std::uint32_t Song::endTick() const {
  std::uint32_t end = 0;
  for (const SongTrack& t : tracks)
    if (!t.events.empty()) end = std::max(end, t.events.back().tick);
  return end;
}

std::span<const std::uint8_t> Song::eventData(const SmfEvent& event) const {
  const std::span<const std::uint8_t> bytes(eventBytes(event), event.size);
  const std::size_t lengthAt = event.status == kSmfMetaEvent ? kMetaHeader : kExclusiveHeader;
  // The reader checked the length: the data is the rest of the event.
  return bytes.subspan(lengthAt + readSmfVlq(bytes.subspan(lengthAt)).size);
}

}  // namespace gsod
