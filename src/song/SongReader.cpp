/*
 * Turns a file's bytes into a Song whose events are offsets into those same bytes. unwrapRmid
 * first narrows the range to the MIDI data if the file is a RIFF one, then the header is read and
 * each track chunk is walked into a SongTrack. The first error ends the read and is returned in
 * place of the song.
 */
#include "song/SongReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "smf/SmfBytes.h"
#include "smf/SmfChunks.h"
#include "smf/SmfTrackWalker.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::string_view kRiffId = "RIFF";
constexpr std::string_view kRmidId = "RMID";
constexpr std::string_view kDataId = "data";
constexpr std::size_t kIdSize = 4;
constexpr std::size_t kRiffFormOffset = 8;
constexpr std::size_t kRiffFirstChunk = 12;
constexpr std::size_t kDivisionOffset = 12;
constexpr std::size_t kTrackCountOffset = 10;

// Reads from the last byte down, so 2C 01 00 00 gives 300. The caller makes sure four bytes are
// there.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = (v << 8) | bytes[at + i];
  return v;
}

// Finds the MIDI data inside an RMID file; nothing when `bytes` is none.
std::optional<PatchError> unwrapRmid(Song& song) {
  const std::span<const std::uint8_t> bytes = song.file;
  // Without a RIFF id the range that readSong set, the whole file, stays in force.
  if (!hasSmfChunkId(bytes, 0, kRiffId)) return std::nullopt;
  if (bytes.size() < kRiffFirstChunk || !hasSmfChunkId(bytes, kRiffFormOffset, kRmidId))
    return PatchError{translated("SongReader", "A RIFF file that is no RMID song"), smfOffsetText(0)};
  std::size_t pos = kRiffFirstChunk;
  // pos never passes the end, as `padded` is capped at the file's size, so the subtraction cannot
  // wrap.
  while (bytes.size() - pos >= kSmfChunkHeaderSize) {
    const std::uint32_t length = littleEndian32(bytes, pos + kIdSize);
    const std::size_t begin = pos + kSmfChunkHeaderSize;
    // Compared with what is left instead of adding to `begin`, so a huge length cannot overflow.
    if (length > bytes.size() - begin)
      return PatchError{withArgs(translated("SongReader", "Truncated RMID chunk: it claims %1 bytes, the file has %2 left"),
                                 {std::to_string(length), std::to_string(bytes.size() - begin)}),
                        smfOffsetText(pos)};
    // An odd chunk is followed by a pad byte: 5 bytes from offset 20 put the next chunk at 26. A
    // last chunk whose pad byte is absent ends with the file.
    const std::size_t padded = std::min<std::size_t>(begin + length + (length & 1u), bytes.size());
    if (hasSmfChunkId(bytes, pos, kDataId)) {
      song.rmid = true;
      song.wrapper = RmidWrapper{pos + kIdSize, begin, padded};
      song.smfBegin = begin;
      song.smfEnd = begin + length;
      return std::nullopt;
    }
    pos = padded;
  }
  return PatchError{translated("SongReader", "An RMID file without a data chunk"), smfOffsetText(kRiffFirstChunk)};
}

}  // namespace

std::variant<Song, PatchError> readSong(std::vector<std::uint8_t> fileBytes) {
  Song song;
  song.file = std::move(fileBytes);
  // Set before unwrapRmid, which replaces it only when it finds a data chunk.
  song.smfEnd = song.file.size();
  if (auto e = unwrapRmid(song)) return *e;
  // The span is cut at the MIDI data's end but still begins at the file's start, so every offset
  // stored from it counts from the start of the whole file.
  const std::span<const std::uint8_t> bytes = std::span<const std::uint8_t>(song.file).first(song.smfEnd);
  const std::size_t start = song.smfBegin;
  auto header = readSmfHeader(bytes, start);
  if (auto* e = std::get_if<PatchError>(&header)) return *e;
  song.format = std::get<SmfHeader>(header).format;
  song.division = std::get<SmfHeader>(header).division;
  // The tempo map divides by the division, so zero has to be refused here.
  if (song.division == 0)
    return PatchError{translated("SongReader", "Bad MThd header: division 0"), smfOffsetText(start + kDivisionOffset)};

  const auto readTrack = [&](const SmfTrackChunk& chunk) -> std::optional<PatchError> {
    SongTrack track;
    track.chunkOffset = chunk.chunkOffset;
    SmfTrackWalker walker(bytes, chunk, SmfRunningStatus::KeptOverSystemEvents);
    if (auto e = walker.walk([&track](const SmfTrackEvent& read) -> std::optional<std::string> {
          track.events.push_back(read.event);
          return std::nullopt;
        }))
      return e;
    track.hasEndOfTrack = !track.events.empty() && track.events.back().isEndOfTrack();
    // Where the walk stopped is where the tail begins; the writer copies from there to the chunk's
    // end unchanged.
    track.tailOffset = walker.position();
    track.endOffset = chunk.end;
    song.tracks.push_back(std::move(track));
    return std::nullopt;
  };
  if (auto e = forEachSmfTrack(bytes, std::get<SmfHeader>(header), readTrack)) return *e;
  if (song.tracks.empty())
    return PatchError{translated("SongReader", "A song without any track"), smfOffsetText(start + kTrackCountOffset)};
  return song;
}

}  // namespace gsod
