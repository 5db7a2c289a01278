#include "song/Song.h"

#include <algorithm>

namespace gsod {

std::uint32_t Song::endTick() const {
  std::uint32_t end = 0;
  for (const SongTrack& t : tracks)
    if (!t.events.empty()) end = std::max(end, t.events.back().tick);
  return end;
}

}  // namespace gsod
