#include "midi/InputMessage.h"

#include <iomanip>

namespace gsod {

const char* kindName(InputMessage::Kind kind) {
  using Kind = InputMessage::Kind;
  switch (kind) {
    case Kind::Channel: return "channel";
    case Kind::SysEx: return "sysex";
    case Kind::SystemCommon: return "system common";
    case Kind::RealTime: return "real-time";
    case Kind::Dropped: return "dropped";
  }
  return "?";
}

const char* reasonName(InputMessage::DropReason reason) {
  using Reason = InputMessage::DropReason;
  switch (reason) {
    case Reason::None: return "none";
    case Reason::StrayData: return "stray data";
    case Reason::Incomplete: return "incomplete";
    case Reason::UnterminatedSysEx: return "unterminated sysex";
    case Reason::SysExTooLong: return "sysex too long";
    case Reason::StrayEnd: return "stray end of sysex";
    case Reason::Lost: return "lost";
    case Reason::ThruBehind: return "thru behind";
  }
  return "?";
}

// For test failures: "channel 90 3c 64", "dropped (stray data, 2 bytes) 3e 40".
std::ostream& operator<<(std::ostream& out, const InputMessage& m) {
  out << kindName(m.kind);
  if (m.kind == InputMessage::Kind::Dropped)
    out << " (" << reasonName(m.reason) << ", " << m.droppedSize << " bytes)";
  const auto flags = out.flags();
  for (std::uint8_t b : m.bytes) out << ' ' << std::hex << std::setw(2) << std::setfill('0') << int{b};
  out.flags(flags);
  return out;
}

}  // namespace gsod
