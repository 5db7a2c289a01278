#include "patch/SmfReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "patch/EffectDataCollector.h"
#include "patch/MidiBytesText.h"
#include "patch/PatchMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::string_view kHeaderId = "MThd";
constexpr std::string_view kTrackId = "MTrk";
constexpr std::size_t kChunkHeaderSize = 8;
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

bool hasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
  return std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::string atOffset(std::size_t offset) {
  return withArgs(translated("SmfReader", "byte offset %1"), {std::to_string(offset)});
}

// One MTrk chunk, read with every access inside [pos_, end_).
class TrackReader {
 public:
  TrackReader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, int track,
              EffectDataCollector& collector)
      : bytes_(bytes), pos_(begin), end_(end), track_(track), collector_(collector) {}

  std::optional<PatchError> read() {
    while (pos_ < end_) {
      ++event_;
      eventOffset_ = pos_;
      std::uint32_t delta = 0;
      if (auto e = readVlq(delta, QT_TRANSLATE_NOOP("SmfReader", "delta time"))) return e;
      eventOffset_ = pos_;
      std::uint8_t status = 0;
      if (!next(status)) return error(translated("SmfReader", "Truncated event: the track ends after its delta time"));
      bool ended = false;
      if (auto e = readEvent(status, ended)) return e;
      if (ended) break;
    }
    if (!pending_.empty()) return error(translated("SmfReader", "Exclusive message not finished: the track ends before its F7"));
    return std::nullopt;
  }

 private:
  std::optional<PatchError> readEvent(std::uint8_t status, bool& ended) {
    if (status == kSysExStart || status == kSysExEnd || status == kMetaEvent) runningStatus_ = 0;
    if (status == kMetaEvent) return readMeta(ended);
    if (status == kSysExStart || status == kSysExEnd) return readExclusive(status);
    if (!pending_.empty()) return error(translated("SmfReader", "Exclusive message not finished: another event comes before its F7"));
    if (status < kStatusBit) {
      if (runningStatus_ == 0) return error(withArgs(translated("SmfReader", "Data byte %1 without a running status"), {hexByte(status)}));
      --pos_;  // the byte is the first data byte
      status = runningStatus_;
    } else if (status >= kFirstSystemStatus) {
      return error(withArgs(translated("SmfReader", "Undefined event status %1"), {hexByte(status)}));
    }
    runningStatus_ = status;
    const std::uint8_t kind = status & kChannelKindMask;
    const std::size_t dataBytes = (kind == kProgramChange || kind == kChannelPressure) ? 1 : 2;
    for (std::size_t i = 0; i < dataBytes; ++i) {
      std::uint8_t b = 0;
      if (!next(b)) return error(translated("SmfReader", "Truncated event: the track ends inside a channel message"));
      if (b >= kStatusBit) return error(withArgs(translated("SmfReader", "Status byte %1 where a data byte belongs"), {hexByte(b)}));
    }
    return std::nullopt;
  }

  std::optional<PatchError> readMeta(bool& ended) {
    std::uint8_t type = 0;
    if (!next(type)) return error(translated("SmfReader", "Truncated event: the track ends inside a meta event"));
    std::span<const std::uint8_t> data;
    if (auto e = readData(data, QT_TRANSLATE_NOOP("SmfReader", "meta event"))) return e;
    ended = type == kEndOfTrack;
    return std::nullopt;
  }

  std::optional<PatchError> readExclusive(std::uint8_t status) {
    std::span<const std::uint8_t> data;
    if (auto e = readData(data, QT_TRANSLATE_NOOP("SmfReader", "exclusive event"))) return e;
    if (status == kSysExEnd && pending_.empty()) return readEscape(data);
    if (status == kSysExStart) {
      if (!pending_.empty()) return error(translated("SmfReader", "Exclusive message not finished: a new F0 comes before its F7"));
      pending_.push_back(kSysExStart);
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
      const bool last = i + 1 == data.size();
      if (data[i] >= kStatusBit && !(last && data[i] == kSysExEnd))
        return error(withArgs(translated("SmfReader", "Status byte %1 inside an exclusive message"), {hexByte(data[i])}));
    }
    pending_.insert(pending_.end(), data.begin(), data.end());
    if (pending_.back() != kSysExEnd) return std::nullopt;  // continued in an F7 event
    MidiBytes message;
    message.swap(pending_);
    if (auto problem = collector_.take(message)) return error(*problem);
    return std::nullopt;
  }

  // Bytes sent as they are; only a whole exclusive message among them matters.
  std::optional<PatchError> readEscape(std::span<const std::uint8_t> data) {
    const bool whole = data.size() >= 2 && data.front() == kSysExStart && data.back() == kSysExEnd &&
                       std::all_of(data.begin() + 1, data.end() - 1, [](std::uint8_t b) { return b < kStatusBit; });
    if (!whole) return std::nullopt;
    if (auto problem = collector_.take(data)) return error(*problem);
    return std::nullopt;
  }

  std::optional<PatchError> readData(std::span<const std::uint8_t>& data, const char* what) {
    std::uint32_t length = 0;
    if (auto e = readVlq(length, what)) return e;
    if (length > end_ - pos_)
      return error(withArgs(translated("SmfReader", "Truncated event: the %1 claims %2 bytes, the track has %3 left"),
                            {translated("SmfReader", what), std::to_string(length), std::to_string(end_ - pos_)}));
    data = bytes_.subspan(pos_, length);
    pos_ += length;
    return std::nullopt;
  }

  std::optional<PatchError> readVlq(std::uint32_t& value, const char* what) {
    value = 0;
    for (std::size_t i = 0; i < kLongestVlq; ++i) {
      std::uint8_t b = 0;
      if (!next(b)) return error(withArgs(translated("SmfReader", "Truncated event: the track ends inside a %1"), {translated("SmfReader", what)}));
      value = (value << 7) | (b & kVlqDigits);
      if (!(b & kVlqMore)) return std::nullopt;
    }
    return error(withArgs(translated("SmfReader", "Bad %1: a variable-length number longer than four bytes"),
                          {translated("SmfReader", what)}));
  }

  bool next(std::uint8_t& b) {
    if (pos_ >= end_) return false;
    b = bytes_[pos_++];
    return true;
  }

  PatchError error(std::string problem) const {
    return PatchError{std::move(problem), withArgs(translated("SmfReader", "track %1, event %2, %3"),
                                                     {std::to_string(track_), std::to_string(event_), atOffset(eventOffset_)})};
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::size_t end_;
  int track_;
  EffectDataCollector& collector_;
  int event_ = 0;
  std::size_t eventOffset_ = 0;
  std::uint8_t runningStatus_ = 0;
  MidiBytes pending_;
};

}  // namespace

PatchReadResult readSmf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kChunkHeaderSize + kShortestHeader)
    return PatchError{translated("SmfReader", "Truncated file: the MThd header is cut short"), atOffset(0)};
  if (!hasId(bytes, 0, kHeaderId)) return PatchError{translated("SmfReader", "Not a Standard MIDI File: no MThd header"), atOffset(0)};
  const std::uint32_t headerLength = bigEndian(bytes, 4, 4);
  if (headerLength < kShortestHeader || headerLength > bytes.size() - kChunkHeaderSize)
    return PatchError{withArgs(translated("SmfReader", "Bad MThd header: length %1"), {std::to_string(headerLength)}), atOffset(4)};
  const unsigned format = bigEndian(bytes, 8, 2);
  const unsigned tracks = bigEndian(bytes, 10, 2);
  if (format > kLastReadFormat)
    return PatchError{withArgs(translated("SmfReader", "MIDI file format %1 is not read (only formats 0 and 1)"),
                               {std::to_string(format)}),
                      atOffset(8)};

  EffectDataCollector collector;
  std::size_t pos = kChunkHeaderSize + headerLength;
  for (unsigned track = 1; track <= tracks;) {
    if (bytes.size() - pos < kChunkHeaderSize)
      return PatchError{withArgs(translated("SmfReader", "Truncated file: track %1 of %2 is missing"),
                                 {std::to_string(track), std::to_string(tracks)}),
                        atOffset(pos)};
    const std::uint32_t length = bigEndian(bytes, pos + 4, 4);
    const std::size_t begin = pos + kChunkHeaderSize;
    if (length > bytes.size() - begin)
      return PatchError{withArgs(translated("SmfReader", "Truncated track: its chunk claims %1 bytes, the file has %2 left"),
                                 {std::to_string(length), std::to_string(bytes.size() - begin)}),
                        withArgs(translated("SmfReader", "track %1, %2"), {std::to_string(track), atOffset(pos)})};
    if (hasId(bytes, pos, kTrackId)) {  // other chunk types are skipped, as the format asks
      if (auto e = TrackReader(bytes, begin, begin + length, static_cast<int>(track), collector).read()) return *e;
      ++track;
    }
    pos = begin + length;
  }
  if (!collector.content().hasEffectData()) return PatchError{translated("SmfReader", "No effect data in the file"), ""};
  return collector.content();
}

}  // namespace gsod
