/*
 * Reads the chunk layer of a MIDI file that may begin partway into a span of bytes. The header
 * comes first, and its firstChunk and trackCount then steer the track loop, which passes the
 * bounds of each MTrk body to a callback without looking inside. Lengths are compared with what is
 * left rather than added to a position first, so a huge claimed length cannot overflow the test.
 * Error places are offsets into the whole span, not counted from the header.
 */
#include "smf/SmfChunks.h"

#include "smf/SmfBytes.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::size_t kLengthAt = 4;
constexpr std::size_t kFormatAt = 8;
constexpr std::size_t kTrackCountAt = 10;
constexpr std::size_t kDivisionAt = 12;
constexpr std::uint32_t kShortestHeader = 6;
constexpr unsigned kLastReadFormat = 1;

}  // namespace

std::string smfOffsetText(std::size_t offset) {
  return withArgs(translated("SmfFile", "byte offset %1"), {std::to_string(offset)});
}

std::variant<SmfHeader, PatchError> readSmfHeader(std::span<const std::uint8_t> bytes, std::size_t start) {
  // `start` must not lie past the end, or the unsigned difference wraps. The 14 bytes asked for (8
  // + 6) cover the fixed reads below, the last being the division at 12 and 13.
  if (bytes.size() - start < kSmfChunkHeaderSize + kShortestHeader)
    return PatchError{translated("SmfFile", "Truncated file: the MThd header is cut short"), smfOffsetText(start)};
  if (!hasSmfChunkId(bytes, start, kSmfHeaderId))
    return PatchError{translated("SmfFile", "Not a Standard MIDI File: no MThd header"), smfOffsetText(start)};
  const std::uint32_t length = smfBigEndian(bytes, start + kLengthAt, kSmfChunkLengthSize);
  if (length < kShortestHeader || length > bytes.size() - start - kSmfChunkHeaderSize)
    return PatchError{withArgs(translated("SmfFile", "Bad MThd header: length %1"), {std::to_string(length)}),
                      smfOffsetText(start + kLengthAt)};
  SmfHeader header;
  header.format = static_cast<std::uint16_t>(smfBigEndian(bytes, start + kFormatAt, kSmfWordSize));
  header.trackCount = static_cast<std::uint16_t>(smfBigEndian(bytes, start + kTrackCountAt, kSmfWordSize));
  header.division = static_cast<std::uint16_t>(smfBigEndian(bytes, start + kDivisionAt, kSmfWordSize));
  // A header longer than six bytes is accepted and its extra bytes skipped: from start 0, length 6
  // gives 14 and length 8 gives 16.
  header.firstChunk = start + kSmfChunkHeaderSize + length;
  if (header.format > kLastReadFormat)
    return PatchError{withArgs(translated("SmfFile", "MIDI file format %1 is not read (only formats 0 and 1)"),
                               {std::to_string(header.format)}),
                      smfOffsetText(start + kFormatAt)};
  return header;
}

std::optional<PatchError> forEachSmfTrack(std::span<const std::uint8_t> bytes, const SmfHeader& header,
                                          const SmfTrackHandler& onTrack) {
  std::size_t pos = header.firstChunk;
  // Only an MTrk chunk moves the count on, so when the bytes run out the error names the track
  // still awaited. A count of zero succeeds without a call.
  for (unsigned track = 1; track <= header.trackCount;) {
    // The difference cannot wrap with a header read from these same bytes: firstChunk and each
    // later `pos` were checked against the size.
    if (bytes.size() - pos < kSmfChunkHeaderSize)
      return PatchError{withArgs(translated("SmfFile", "Truncated file: track %1 of %2 is missing"),
                                 {std::to_string(track), std::to_string(header.trackCount)}),
                        smfOffsetText(pos)};
    const std::uint32_t length = smfBigEndian(bytes, pos + kLengthAt, kSmfChunkLengthSize);
    const std::size_t begin = pos + kSmfChunkHeaderSize;
    if (length > bytes.size() - begin)
      return PatchError{withArgs(translated("SmfFile", "Truncated track: its chunk claims %1 bytes, the file has %2 left"),
                                 {std::to_string(length), std::to_string(bytes.size() - begin)}),
                        withArgs(translated("SmfFile", "track %1, %2"), {std::to_string(track), smfOffsetText(pos)})};
    if (hasSmfChunkId(bytes, pos, kSmfTrackId)) {
      if (auto e = onTrack(SmfTrackChunk{static_cast<int>(track), pos, begin, begin + length})) return e;
      ++track;
    }
    // The next chunk follows from the claimed length, wherever the callback stopped reading.
    pos = begin + length;
  }
  return std::nullopt;
}

}  // namespace gsod
