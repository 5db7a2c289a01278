#include "midi/MidiInputParser.h"

#include <algorithm>

namespace gsod {

namespace {
constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::uint8_t kSystemFirst = 0xF0;  // SysEx start, then system common
constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
constexpr std::uint8_t kRealTimeFirst = 0xF8;
constexpr std::uint8_t kKindMask = 0xF0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kTimeCodeQuarterFrame = 0xF1;
constexpr std::uint8_t kSongPosition = 0xF2;
constexpr std::uint8_t kSongSelect = 0xF3;
constexpr std::size_t kStatusOnly = 1;
constexpr std::size_t kOneDataByte = 2;
constexpr std::size_t kTwoDataBytes = 3;

bool isData(std::uint8_t b) { return (b & kStatusBit) == 0; }

// Bytes in a whole message that starts with `status` (not SysEx, not
// real-time). F4 and F5 are undefined and carry no data.
std::size_t messageLength(std::uint8_t status) {
  if (status < kSystemFirst) {
    const std::uint8_t kind = status & kKindMask;
    return kind == kProgramChange || kind == kChannelPressure ? kOneDataByte : kTwoDataBytes;
  }
  switch (status) {
    case kTimeCodeQuarterFrame:
    case kSongSelect: return kOneDataByte;
    case kSongPosition: return kTwoDataBytes;
    default: return kStatusOnly;
  }
}
}  // namespace

void MidiInputParser::feed(std::span<const std::uint8_t> bytes, std::vector<InputMessage>& out) {
  for (std::uint8_t b : bytes) {
    if (b >= kRealTimeFirst) takeRealTime(b, out);
    else if (isData(b)) takeData(b, out);
    else if (b == kSysExEnd) takeEnd(out);
    else takeStatus(b, out);
  }
}

void MidiInputParser::feed(const ReceivedBytes& received, std::vector<InputMessage>& out) {
  if (received.portOpened) restart(out);
  if (received.lostBefore > 0) lose(received.lostBefore, out);
  feed(received.bytes, out);
}

void MidiInputParser::restart(std::vector<InputMessage>& out) {
  dropPending(out);
  runningStatus_ = 0;
}

void MidiInputParser::lose(std::size_t count, std::vector<InputMessage>& out) {
  dropPending(out);
  // The missing bytes may have changed the status.
  runningStatus_ = 0;
  report(InputMessage::DropReason::Lost, count, out);
}

void MidiInputParser::takeRealTime(std::uint8_t byte, std::vector<InputMessage>& out) {
  if (state_ == State::SysEx || state_ == State::SysExSkip) return;
  out.push_back(InputMessage{.kind = InputMessage::Kind::RealTime, .bytes = {byte}});
}

void MidiInputParser::takeData(std::uint8_t byte, std::vector<InputMessage>& out) {
  switch (state_) {
    case State::Message:
      pending_.push_back(byte);
      completeIfWhole(out);
      return;
    case State::SysEx:
      // Room must stay for the F7.
      if (pending_.size() + 2 > kMaxSysExBytes) {
        state_ = State::SysExSkip;
        length_ = pending_.size() + 1;
      } else {
        pending_.push_back(byte);
      }
      return;
    case State::SysExSkip:
      ++length_;
      return;
    case State::Stray:
      ++length_;
      keep(byte);
      return;
    case State::Idle:
      if (runningStatus_ != 0) {
        startMessage(runningStatus_, out);
        takeData(byte, out);
      } else {
        state_ = State::Stray;
        pending_.assign(1, byte);
        length_ = 1;
      }
      return;
  }
}

void MidiInputParser::takeEnd(std::vector<InputMessage>& out) {
  if (state_ == State::SysEx) {
    pending_.push_back(kSysExEnd);
    out.push_back(InputMessage{.kind = InputMessage::Kind::SysEx, .bytes = std::move(pending_)});
    pending_.clear();
    state_ = State::Idle;
    return;
  }
  if (state_ == State::SysExSkip) {
    ++length_;
    dropPending(out);
    return;
  }
  dropPending(out);
  runningStatus_ = 0;  // F7 is a system common status of its own
  pending_.assign(1, kSysExEnd);
  report(InputMessage::DropReason::StrayEnd, 1, out);
}

void MidiInputParser::takeStatus(std::uint8_t byte, std::vector<InputMessage>& out) {
  dropPending(out);
  if (byte < kSystemFirst) {
    runningStatus_ = byte;
    startMessage(byte, out);
    return;
  }
  runningStatus_ = 0;
  if (byte == kSysExStart) {
    state_ = State::SysEx;
    pending_.assign(1, byte);
    return;
  }
  startMessage(byte, out);
}

void MidiInputParser::startMessage(std::uint8_t status, std::vector<InputMessage>& out) {
  state_ = State::Message;
  pending_.assign(1, status);
  length_ = messageLength(status);
  completeIfWhole(out);
}

void MidiInputParser::completeIfWhole(std::vector<InputMessage>& out) {
  if (pending_.size() < length_) return;
  const auto kind =
      pending_.front() < kSystemFirst ? InputMessage::Kind::Channel : InputMessage::Kind::SystemCommon;
  out.push_back(InputMessage{.kind = kind, .bytes = std::move(pending_)});
  pending_.clear();
  state_ = State::Idle;
}

void MidiInputParser::dropPending(std::vector<InputMessage>& out) {
  using Reason = InputMessage::DropReason;
  switch (state_) {
    case State::Idle: return;
    case State::Message: report(Reason::Incomplete, pending_.size(), out); break;
    case State::SysEx: report(Reason::UnterminatedSysEx, pending_.size(), out); break;
    case State::SysExSkip: report(Reason::SysExTooLong, length_, out); break;
    case State::Stray: report(Reason::StrayData, length_, out); break;
  }
  state_ = State::Idle;
}

void MidiInputParser::report(InputMessage::DropReason reason, std::size_t size,
                             std::vector<InputMessage>& out) {
  InputMessage dropped{
      .kind = InputMessage::Kind::Dropped, .bytes = {}, .reason = reason, .droppedSize = size};
  if (reason != InputMessage::DropReason::Lost) {
    const std::size_t kept = std::min(pending_.size(), kDroppedBytesKept);
    dropped.bytes.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  pending_.clear();
  out.push_back(std::move(dropped));
}

void MidiInputParser::keep(std::uint8_t byte) {
  if (pending_.size() < kDroppedBytesKept) pending_.push_back(byte);
}

}  // namespace gsod
