#include "editor/ThruLane.h"


namespace gsod {

using namespace ChannelMessages;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kNoteByte = 1;
constexpr std::size_t kVelocityByte = 2;
constexpr std::uint8_t kAllNotesOffValue = 0;

std::uint8_t status(std::uint32_t kind, std::uint8_t channel) {
  return static_cast<std::uint8_t>(kind | channel);
}

Bytes noteOff(std::uint8_t channel, std::size_t note) {
  return {status(kNoteOff, channel), static_cast<std::uint8_t>(note),
          static_cast<std::uint8_t>(kNoteOffVelocity)};
}

}  // namespace

ThruOutput ThruLane::pass(const InputMessage& message, GsPart part, ThruMode mode) {
  using Kind = InputMessage::Kind;
  if (mode == ThruMode::Off) return {};
  switch (message.kind) {
    case Kind::Channel: {
      const auto own = static_cast<Channel>(message.bytes.front() & kChannelMask);
      const auto selected = static_cast<Channel>(part.channel());
      return passChannelMessage(message.bytes, mode == ThruMode::Part ? selected : own);
    }
    case Kind::SysEx: return {.paced = {message.bytes}};
    // Not passed: a sequencer's clock, start/stop and active sensing are
    // its business with its own module, and would flood the port; a song
    // position or song select means nothing to a sound module.
    case Kind::SystemCommon:
    case Kind::RealTime:
    case Kind::Dropped: return {};
  }
  return {};
}

ThruOutput ThruLane::passChannelMessage(const Bytes& bytes, Channel mapped) {
  ThruOutput out;
  const std::uint32_t kind = bytes.front() & kStatusKindMask;
  Channel channel = mapped;
  if (kind == kNoteOn || kind == kNoteOff || kind == kPolyPressure) {
    const std::size_t note = bytes[kNoteByte];
    std::optional<Channel>& held = held_[(bytes.front() & kChannelMask) * kNoteCount + note];
    if (kind == kNoteOn && bytes[kVelocityByte] > 0) {
      if (held && *held != mapped) out.immediate.push_back(noteOff(*held, note));
      held = mapped;
    } else if (held) {
      channel = *held;
      if (kind != kPolyPressure) held.reset();
    }
  }
  Bytes sent = bytes;
  sent.front() = status(kind, channel);
  out.immediate.push_back(std::move(sent));
  used_.set(channel);
  return out;
}

ThruOutput ThruLane::endAll() {
  ThruOutput out;
  for (std::size_t slot = 0; slot < held_.size(); ++slot)
    if (held_[slot]) out.immediate.push_back(noteOff(*held_[slot], slot % kNoteCount));
  for (std::size_t channel = 0; channel < used_.size(); ++channel)
    if (used_.test(channel))
      out.immediate.push_back({status(kControlChange, static_cast<Channel>(channel)),
                               static_cast<std::uint8_t>(kAllNotesOffController), kAllNotesOffValue});
  held_.fill(std::nullopt);
  used_.reset();
  return out;
}

}  // namespace gsod
