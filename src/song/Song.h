#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "smf/SmfEvent.h"

namespace gsod {

// An MTrk chunk: its events in file order, the last an End of Track
// unless the file had none, and what followed that event inside the
// chunk, kept as it was.
struct SongTrack {
  std::size_t chunkOffset = 0;  // where "MTrk" stands
  std::vector<SmfEvent> events;
  std::size_t tailOffset = 0;  // the bytes after End of Track, up to the chunk's end
  std::size_t endOffset = 0;
  bool hasEndOfTrack = false;
};

// Where the MIDI data of an RMID file ("RIFF" .. "RMID" .. "data") lies:
// the writer wraps the new data the same way, sizes recomputed.
struct RmidWrapper {
  std::size_t dataSizeOffset = 0;  // the data chunk's length field
  std::size_t dataBegin = 0;
  std::size_t dataEnd = 0;        // past the data and its pad byte
};

// A Standard MIDI File held as read: every byte of the file, and each
// track's events pointing into them, so a writer can give back every
// event it leaves alone exactly.
struct Song {
  std::vector<std::uint8_t> file;
  std::uint16_t format = 0;
  // The header's division word: ticks per quarter note, or (top bit set)
  // SMPTE frames per second and ticks per frame.
  std::uint16_t division = 0;
  std::vector<SongTrack> tracks;
  // Set for an RMID file; offsets in `file` are those of the whole file.
  bool rmid = false;
  RmidWrapper wrapper;
  std::size_t smfBegin = 0;
  std::size_t smfEnd = 0;

  // The tick of the last event of any track.
  std::uint32_t endTick() const;
  // The bytes of an event, without its delta time.
  const std::uint8_t* eventBytes(const SmfEvent& event) const { return file.data() + event.offset; }
  // A meta or exclusive event's bytes after its length.
  std::span<const std::uint8_t> eventData(const SmfEvent& event) const;
};

}  // namespace gsod
