#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace gsod {

// One whole message the input parser delivers, or its report of input it
// could not deliver whole.
struct InputMessage {
  enum class Kind {
    Channel,       // 8n..En with its data bytes (the running status written out)
    SysEx,         // F0, data bytes, F7
    SystemCommon,  // F1..F6 with its data bytes
    RealTime,      // one byte F8..FF
    Dropped,       // see `reason`; never a message to act on
  };
  enum class DropReason {
    None,
    StrayData,          // data bytes with no status to belong to
    Incomplete,         // a message cut short by a status byte
    UnterminatedSysEx,  // a status byte other than F7 or real-time inside SysEx
    SysExTooLong,       // longer than MidiInputParser::kMaxSysExBytes
    StrayEnd,           // F7 with no SysEx open
    Lost,               // bytes a full ring or queue on the way in had no room for
    ThruBehind,         // exclusive messages thru had no room for behind the pacing
  };

  Kind kind = Kind::Channel;
  // The message. Dropped: the first bytes of what was dropped, with the
  // running status written out (none for Lost).
  std::vector<std::uint8_t> bytes;
  DropReason reason = DropReason::None;
  // Dropped: how many bytes were dropped (a running status written out
  // counts as one).
  std::size_t droppedSize = 0;

  bool operator==(const InputMessage&) const = default;
};

const char* kindName(InputMessage::Kind kind);
const char* reasonName(InputMessage::DropReason reason);
std::ostream& operator<<(std::ostream& out, const InputMessage& message);

}  // namespace gsod
