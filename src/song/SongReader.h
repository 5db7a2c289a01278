#pragma once
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "patch/PatchError.h"
#include "song/Song.h"

namespace gsod {

// Reads a whole Standard MIDI File (format 0 or 1, any division, running
// status, any number of tracks, chunks of other kinds skipped and kept),
// also inside an RMID wrapper. Refuses anything it cannot read whole:
// truncated chunks and events, lengths past their chunk, an exclusive
// message running over the track's end, status bytes out of place; the
// error says what and where (track, event, byte offset). Meta events of
// any kind are kept as they are.
std::variant<Song, PatchError> readSong(std::vector<std::uint8_t> bytes);

}  // namespace gsod
