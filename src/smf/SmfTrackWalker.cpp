/*
 * Decodes one track chunk in a single forward pass. walk() calls readNext for each event and
 * finish() once the loop ends without an error; readNext takes the delta time, and readEvent
 * chooses the meta, exclusive or channel reader by the first byte. These share the position, the
 * running status and the flag for an unfinished exclusive message, so a walker serves one pass and
 * its events cannot be read out of order. Problems travel up as plain text, and error() adds the
 * place.
 */
#include "smf/SmfTrackWalker.h"

#include "patch/MidiBytesText.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kFirstSystemStatus = 0xF0;
constexpr std::uint8_t kChannelKindMask = 0xF0;

}  // namespace

SmfTrackWalker::SmfTrackWalker(std::span<const std::uint8_t> bytes, const SmfTrackChunk& chunk,
                               SmfRunningStatus runningStatus)
    : bytes_(bytes), pos_(chunk.begin), end_(chunk.end), track_(chunk.number), runningStatusRule_(runningStatus) {}

std::optional<std::string> SmfTrackWalker::readNext(SmfTrackEvent& read) {
  ++event_;
  // Set to the delta time first, so that an error in it points there, and moved to the event
  // itself once the delta is read.
  eventOffset_ = pos_;
  std::uint32_t delta = 0;
  if (auto problem = readVlq(delta, QT_TRANSLATE_NOOP("SmfFile", "delta time"))) return problem;
  // Tested before adding, as the 32-bit sum would wrap and later events would seem to come
  // earlier.
  if (delta > UINT32_MAX - tick_) return translated("SmfFile", "The track is too long: its ticks pass 2^32");
  tick_ += delta;
  eventOffset_ = pos_;
  if (pos_ >= end_) return translated("SmfFile", "Truncated event: the track ends after its delta time");
  // walk() reuses one object for the whole track; without this, the data, metaType or flags of the
  // event before would show through.
  read = SmfTrackEvent{};
  read.event.tick = tick_;
  read.event.offset = static_cast<std::uint32_t>(pos_);
  if (auto problem = readEvent(read)) return problem;
  // The size leaves out the delta time, and under running status there is no status byte to count:
  // a note-on is then two bytes, not three.
  read.event.size = static_cast<std::uint32_t>(pos_ - read.event.offset);
  return std::nullopt;
}

// Also runs after End of Track. The place given is that of the last event read.
std::optional<PatchError> SmfTrackWalker::finish() const {
  if (continuing_) return error(translated("SmfFile", "Exclusive message not finished: the track ends before its F7"));
  return std::nullopt;
}

std::optional<std::string> SmfTrackWalker::readEvent(SmfTrackEvent& read) {
  const std::uint8_t status = bytes_[pos_];
  if (status == kSmfMetaEvent || status == kSysExStart || status == kSysExEnd) {
    ++pos_;
    read.event.status = status;
    // Zero can stand for no running status, because a stored status has its top bit set.
    if (runningStatusRule_ == SmfRunningStatus::EndedBySystemEvents) runningStatus_ = 0;
    return status == kSmfMetaEvent ? readMeta(read) : readExclusive(read);
  }
  // Meta events have returned above, so they may stand between the parts of a divided message; a
  // channel event may not.
  if (continuing_) return translated("SmfFile", "Exclusive message not finished: another event comes before its F7");
  return readChannelEvent(read.event);
}

std::optional<std::string> SmfTrackWalker::readChannelEvent(SmfEvent& event) {
  std::uint8_t status = bytes_[pos_];
  if (status < kStatusBit) {
    if (runningStatus_ == 0)
      return withArgs(translated("SmfFile", "Data byte %1 without a running status"), {hexByte(status)});
    // pos_ stays on this byte, so the loop below reads it as data. After 90 3C 40, the bytes 3E 40
    // make another 90 event.
    status = runningStatus_;  // the byte is the first data byte
    event.running = true;
  } else {
    ++pos_;
    // F0, F7 and FF went another way in readEvent, so this refuses F1 to F6 and F8 to FE.
    if (status >= kFirstSystemStatus)
      return withArgs(translated("SmfFile", "Undefined event status %1"), {hexByte(status)});
  }
  event.status = status;
  runningStatus_ = status;
  const std::uint8_t kind = status & kChannelKindMask;
  const std::size_t dataBytes = (kind == kProgramChange || kind == kChannelPressure) ? 1 : 2;
  for (std::size_t i = 0; i < dataBytes; ++i) {
    if (pos_ >= end_) return translated("SmfFile", "Truncated event: the track ends inside a channel message");
    const std::uint8_t b = bytes_[pos_++];
    if (b >= kStatusBit)
      return withArgs(translated("SmfFile", "Status byte %1 where a data byte belongs"), {hexByte(b)});
  }
  return std::nullopt;
}

std::optional<std::string> SmfTrackWalker::readMeta(SmfTrackEvent& read) {
  if (pos_ >= end_) return translated("SmfFile", "Truncated event: the track ends inside a meta event");
  read.event.metaType = bytes_[pos_++];
  return readData(read.data, QT_TRANSLATE_NOOP("SmfFile", "meta event"));
}

std::optional<std::string> SmfTrackWalker::readExclusive(SmfTrackEvent& read) {
  if (auto problem = readData(read.data, QT_TRANSLATE_NOOP("SmfFile", "exclusive event"))) return problem;
  // The last data byte decides whether the message is complete, so an empty event leaves it open.
  const bool ends = !read.data.empty() && read.data.back() == kSysExEnd;
  // An F7 event with no message open matches neither branch: it is an escape and leaves the flag
  // alone.
  if (read.event.status == kSysExStart) {
    if (continuing_) return translated("SmfFile", "Exclusive message not finished: a new F0 comes before its F7");
    continuing_ = !ends;
  } else if (continuing_) {
    read.event.continuation = true;
    continuing_ = !ends;
  }
  return std::nullopt;
}

// `what` is the untranslated text, looked up only when an error is worded. `data` becomes a view
// into the file's bytes, not a copy, and must not outlive them.
std::optional<std::string> SmfTrackWalker::readData(std::span<const std::uint8_t>& data, const char* what) {
  std::uint32_t length = 0;
  if (auto problem = readVlq(length, what)) return problem;
  if (length > end_ - pos_)
    return withArgs(translated("SmfFile", "Truncated event: the %1 claims %2 bytes, the track has %3 left"),
                    {translated("SmfFile", what), std::to_string(length), std::to_string(end_ - pos_)});
  data = bytes_.subspan(pos_, length);
  pos_ += length;
  return std::nullopt;
}

std::optional<std::string> SmfTrackWalker::readVlq(std::uint32_t& value, const char* what) {
  // The view stops at the chunk's end, so a number cut off there is reported rather than continued
  // into the next chunk.
  const SmfVlq vlq = readSmfVlq(bytes_.subspan(pos_, end_ - pos_));
  switch (vlq.status) {
    case SmfVlq::Status::Read: break;
    case SmfVlq::Status::Cut:
      return withArgs(translated("SmfFile", "Truncated event: the track ends inside a %1"), {translated("SmfFile", what)});
    case SmfVlq::Status::TooLong:
      return withArgs(translated("SmfFile", "Bad %1: a variable-length number longer than four bytes"),
                      {translated("SmfFile", what)});
  }
  value = vlq.value;
  pos_ += vlq.size;
  return std::nullopt;
}

PatchError SmfTrackWalker::error(std::string problem) const {
  return PatchError{std::move(problem), withArgs(translated("SmfFile", "track %1, event %2, %3"),
                                                   {std::to_string(track_), std::to_string(event_),
                                                    smfOffsetText(eventOffset_)})};
}

}  // namespace gsod
