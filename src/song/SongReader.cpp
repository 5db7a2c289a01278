#include "song/SongReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "patch/MidiBytesText.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::string_view kHeaderId = "MThd";
constexpr std::string_view kTrackId = "MTrk";
constexpr std::string_view kRiffId = "RIFF";
constexpr std::string_view kRmidId = "RMID";
constexpr std::string_view kDataId = "data";
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kIdSize = 4;
constexpr std::size_t kRiffFormOffset = 8;
constexpr std::size_t kRiffFirstChunk = 12;
constexpr std::uint32_t kShortestHeader = 6;
constexpr unsigned kLastReadFormat = 1;
constexpr std::size_t kLongestVlq = 4;
constexpr std::uint8_t kVlqMore = 0x80;
constexpr std::uint8_t kVlqDigits = 0x7F;
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kFirstSystemStatus = 0xF0;
constexpr std::uint8_t kChannelKindMask = 0xF0;

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v = (v << 8) | bytes[at + i];
  return v;
}

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = (v << 8) | bytes[at + i];
  return v;
}

bool hasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
  return bytes.size() >= at + id.size() &&
         std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::string atOffset(std::size_t offset) {
  return withArgs(translated("SongReader", "byte offset %1"), {std::to_string(offset)});
}

// One MTrk chunk's events, every access inside [pos_, end_).
class TrackParser {
 public:
  TrackParser(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, int track,
              SongTrack& out)
      : bytes_(bytes), pos_(begin), end_(end), track_(track), out_(out) {}

  std::optional<PatchError> read() {
    while (pos_ < end_) {
      ++event_;
      eventOffset_ = pos_;
      std::uint32_t delta = 0;
      if (auto e = readVlq(delta, QT_TRANSLATE_NOOP("SongReader", "delta time"))) return e;
      if (delta > UINT32_MAX - tick_) return error(translated("SongReader", "The track is too long: its ticks pass 2^32"));
      tick_ += delta;
      eventOffset_ = pos_;
      if (pos_ >= end_) return error(translated("SongReader", "Truncated event: the track ends after its delta time"));
      SongEvent event;
      event.tick = tick_;
      event.offset = static_cast<std::uint32_t>(pos_);
      if (auto e = readEvent(event)) return e;
      event.size = static_cast<std::uint32_t>(pos_ - event.offset);
      out_.events.push_back(event);
      if (event.status == kMetaEvent && event.metaType == kEndOfTrack) {
        out_.hasEndOfTrack = true;
        break;
      }
    }
    if (continuing_) return error(translated("SongReader", "Exclusive message not finished: the track ends before its F7"));
    out_.tailOffset = pos_;
    out_.endOffset = end_;
    return std::nullopt;
  }

 private:
  std::optional<PatchError> readEvent(SongEvent& event) {
    std::uint8_t status = bytes_[pos_];
    if (status < kStatusBit) {
      if (runningStatus_ == 0)
        return error(withArgs(translated("SongReader", "Data byte %1 without a running status"), {hexByte(status)}));
      status = runningStatus_;
      event.running = true;
    } else {
      ++pos_;
    }
    event.status = status;
    if (status == kMetaEvent) return readMeta(event);
    if (status == kSysExStart || status == kSysExEnd) return readExclusive(status);
    if (continuing_)
      return error(translated("SongReader", "Exclusive message not finished: another event comes before its F7"));
    if (status >= kFirstSystemStatus)
      return error(withArgs(translated("SongReader", "Undefined event status %1"), {hexByte(status)}));
    runningStatus_ = status;
    const std::uint8_t kind = status & kChannelKindMask;
    const std::size_t dataBytes = (kind == kProgramChange || kind == kChannelPressure) ? 1 : 2;
    for (std::size_t i = 0; i < dataBytes; ++i) {
      if (pos_ >= end_) return error(translated("SongReader", "Truncated event: the track ends inside a channel message"));
      const std::uint8_t b = bytes_[pos_++];
      if (b >= kStatusBit)
        return error(withArgs(translated("SongReader", "Status byte %1 where a data byte belongs"), {hexByte(b)}));
    }
    return std::nullopt;
  }

  std::optional<PatchError> readMeta(SongEvent& event) {
    if (pos_ >= end_) return error(translated("SongReader", "Truncated event: the track ends inside a meta event"));
    event.metaType = bytes_[pos_++];
    return skipData(QT_TRANSLATE_NOOP("SongReader", "meta event"), nullptr);
  }

  std::optional<PatchError> readExclusive(std::uint8_t status) {
    std::span<const std::uint8_t> data;
    if (auto e = skipData(QT_TRANSLATE_NOOP("SongReader", "exclusive event"), &data)) return e;
    if (status == kSysExStart) {
      if (continuing_)
        return error(translated("SongReader", "Exclusive message not finished: a new F0 comes before its F7"));
      continuing_ = data.empty() || data.back() != kSysExEnd;
    } else if (continuing_) {
      // A continuation packet; an escape (F7 outside a message) is sent as it is.
      continuing_ = data.empty() || data.back() != kSysExEnd;
    }
    return std::nullopt;
  }

  std::optional<PatchError> skipData(const char* what, std::span<const std::uint8_t>* data) {
    std::uint32_t length = 0;
    if (auto e = readVlq(length, what)) return e;
    if (length > end_ - pos_)
      return error(withArgs(translated("SongReader", "Truncated event: the %1 claims %2 bytes, the track has %3 left"),
                            {translated("SongReader", what), std::to_string(length), std::to_string(end_ - pos_)}));
    if (data) *data = bytes_.subspan(pos_, length);
    pos_ += length;
    return std::nullopt;
  }

  std::optional<PatchError> readVlq(std::uint32_t& value, const char* what) {
    value = 0;
    for (std::size_t i = 0; i < kLongestVlq; ++i) {
      if (pos_ >= end_)
        return error(withArgs(translated("SongReader", "Truncated event: the track ends inside a %1"), {translated("SongReader", what)}));
      const std::uint8_t b = bytes_[pos_++];
      value = (value << 7) | (b & kVlqDigits);
      if (!(b & kVlqMore)) return std::nullopt;
    }
    return error(withArgs(translated("SongReader", "Bad %1: a variable-length number longer than four bytes"),
                          {translated("SongReader", what)}));
  }

  PatchError error(std::string problem) const {
    return PatchError{std::move(problem), withArgs(translated("SongReader", "track %1, event %2, %3"),
                                                     {std::to_string(track_), std::to_string(event_), atOffset(eventOffset_)})};
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::size_t end_;
  int track_;
  SongTrack& out_;
  int event_ = 0;
  std::size_t eventOffset_ = 0;
  std::uint32_t tick_ = 0;
  // Kept over meta and exclusive events, as lenient players do; the
  // writer puts the status back where it no longer follows its event.
  std::uint8_t runningStatus_ = 0;
  bool continuing_ = false;
};

// Finds the MIDI data inside an RMID file; nothing when `bytes` is none.
std::optional<PatchError> unwrapRmid(Song& song) {
  const std::span<const std::uint8_t> bytes = song.file;
  if (!hasId(bytes, 0, kRiffId)) return std::nullopt;
  if (bytes.size() < kRiffFirstChunk || !hasId(bytes, kRiffFormOffset, kRmidId))
    return PatchError{translated("SongReader", "A RIFF file that is no RMID song"), atOffset(0)};
  std::size_t pos = kRiffFirstChunk;
  while (bytes.size() - pos >= kChunkHeaderSize) {
    const std::uint32_t length = littleEndian32(bytes, pos + kIdSize);
    const std::size_t begin = pos + kChunkHeaderSize;
    if (length > bytes.size() - begin)
      return PatchError{withArgs(translated("SongReader", "Truncated RMID chunk: it claims %1 bytes, the file has %2 left"),
                                 {std::to_string(length), std::to_string(bytes.size() - begin)}),
                        atOffset(pos)};
    const std::size_t padded = std::min<std::size_t>(begin + length + (length & 1u), bytes.size());
    if (hasId(bytes, pos, kDataId)) {
      song.rmid = true;
      song.wrapper = RmidWrapper{pos + kIdSize, begin, padded};
      song.smfBegin = begin;
      song.smfEnd = begin + length;
      return std::nullopt;
    }
    pos = padded;
  }
  return PatchError{translated("SongReader", "An RMID file without a data chunk"), atOffset(kRiffFirstChunk)};
}

}  // namespace

std::variant<Song, PatchError> readSong(std::vector<std::uint8_t> fileBytes) {
  Song song;
  song.file = std::move(fileBytes);
  song.smfEnd = song.file.size();
  if (auto e = unwrapRmid(song)) return *e;
  const std::span<const std::uint8_t> bytes = std::span<const std::uint8_t>(song.file).first(song.smfEnd);
  const std::size_t start = song.smfBegin;
  if (bytes.size() - start < kChunkHeaderSize + kShortestHeader)
    return PatchError{translated("SongReader", "Truncated file: the MThd header is cut short"), atOffset(start)};
  if (!hasId(bytes, start, kHeaderId))
    return PatchError{translated("SongReader", "Not a Standard MIDI File: no MThd header"), atOffset(start)};
  const std::uint32_t headerLength = bigEndian(bytes, start + 4, 4);
  if (headerLength < kShortestHeader || headerLength > bytes.size() - start - kChunkHeaderSize)
    return PatchError{withArgs(translated("SongReader", "Bad MThd header: length %1"), {std::to_string(headerLength)}),
                      atOffset(start + 4)};
  song.format = static_cast<std::uint16_t>(bigEndian(bytes, start + 8, 2));
  const unsigned trackCount = bigEndian(bytes, start + 10, 2);
  song.division = static_cast<std::uint16_t>(bigEndian(bytes, start + 12, 2));
  if (song.format > kLastReadFormat)
    return PatchError{withArgs(translated("SongReader", "MIDI file format %1 is not read (only formats 0 and 1)"),
                               {std::to_string(song.format)}),
                      atOffset(start + 8)};
  if (song.division == 0) return PatchError{translated("SongReader", "Bad MThd header: division 0"), atOffset(start + 12)};

  std::size_t pos = start + kChunkHeaderSize + headerLength;
  for (unsigned track = 1; track <= trackCount;) {
    if (bytes.size() - pos < kChunkHeaderSize)
      return PatchError{withArgs(translated("SongReader", "Truncated file: track %1 of %2 is missing"),
                                 {std::to_string(track), std::to_string(trackCount)}),
                        atOffset(pos)};
    const std::uint32_t length = bigEndian(bytes, pos + 4, 4);
    const std::size_t begin = pos + kChunkHeaderSize;
    if (length > bytes.size() - begin)
      return PatchError{withArgs(translated("SongReader", "Truncated track: its chunk claims %1 bytes, the file has %2 left"),
                                 {std::to_string(length), std::to_string(bytes.size() - begin)}),
                        withArgs(translated("SongReader", "track %1, %2"), {std::to_string(track), atOffset(pos)})};
    if (hasId(bytes, pos, kTrackId)) {  // other chunk types are kept as they are
      SongTrack parsed;
      parsed.chunkOffset = pos;
      if (auto e = TrackParser(bytes, begin, begin + length, static_cast<int>(track), parsed).read()) return *e;
      song.tracks.push_back(std::move(parsed));
      ++track;
    }
    pos = begin + length;
  }
  if (song.tracks.empty()) return PatchError{translated("SongReader", "A song without any track"), atOffset(start + 10)};
  return song;
}

}  // namespace gsod
