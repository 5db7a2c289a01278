#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "patch/PatchError.h"

namespace gsod {

// The MThd header's words, and where the chunks after it begin.
struct SmfHeader {
  std::uint16_t format = 0;
  std::uint16_t trackCount = 0;
  // Ticks per quarter note, or (top bit set) SMPTE frames per second and
  // ticks per frame.
  std::uint16_t division = 0;
  std::size_t firstChunk = 0;
};

// One MTrk chunk: its number (from 1), where its id stands, its body.
struct SmfTrackChunk {
  int number = 0;
  std::size_t chunkOffset = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The header of a format 0 or 1 file starting at `start`; anything else
// is refused, the error saying what and where.
std::variant<SmfHeader, PatchError> readSmfHeader(std::span<const std::uint8_t> bytes, std::size_t start);

// Hands on the header's tracks in file order, skipping chunks of other
// kinds as the format asks, up to the last track (what follows it is
// not looked at). Stops at the first error: a chunk or a track missing,
// or one `onTrack` gives.
using SmfTrackHandler = std::function<std::optional<PatchError>(const SmfTrackChunk&)>;
std::optional<PatchError> forEachSmfTrack(std::span<const std::uint8_t> bytes, const SmfHeader& header,
                                          const SmfTrackHandler& onTrack);

// Where in a MIDI file an error lies: "byte offset N".
std::string smfOffsetText(std::size_t offset);

}  // namespace gsod
