#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "song/Song.h"

namespace gsod {

// A change to one track: the events to leave out (indices into the
// track's events) and new exclusive messages (F0 .. F7) to put in.
struct TrackEdit {
  struct Insert {
    std::uint32_t tick = 0;
    // Goes before the kept events from this index on, at its tick.
    std::size_t before = 0;
    std::vector<std::uint8_t> message;
  };
  int track = 0;
  std::vector<std::size_t> removed;
  std::vector<Insert> inserts;
};

// The song's file with the edits made: every other event keeps its tick
// and order, delta times and chunk lengths recomputed, every other chunk
// and byte as it was. A status the file left out (running status) is
// written again where an exclusive message now comes before the event.
// End of Track moves no earlier than the last event put in. A gap from
// one event to the next longer than a delta time holds is refused: no
// bytes, the reason in `error`.
struct SongBytes {
  std::vector<std::uint8_t> bytes;
  std::string error;
};
SongBytes writeSong(const Song& song, const std::vector<TrackEdit>& edits);

}  // namespace gsod
