#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "midi/ThruMode.h"
#include "gs/GsPart.h"
#include "midi/ChannelMessages.h"
#include "midi/InputMessage.h"

namespace gsod {

// What thru sends for one call: short messages for the port's immediate
// lane, exclusive messages for the paced queue, in the order they go.
struct ThruOutput {
  std::vector<std::vector<std::uint8_t>> immediate{};
  std::vector<std::vector<std::uint8_t>> paced{};

  bool operator==(const ThruOutput&) const = default;
};

// MIDI thru: what of the input (a keyboard, a sequencer) goes to the
// output port. The notes thru starts belong to the keyboard, not to the
// part selected now, so each ends on the channel it started on.
//
// Operations:
//   pass(message, part, mode)
//                 a channel message to the selected part's channel (Part)
//                 or its own (AsIs); a Note Off, a Note On of velocity 0
//                 or a poly aftertouch of a held note to the channel its
//                 Note On went to. A key struck again while it holds a
//                 note on another channel ends that one there first.
//                 SysEx whole, for the paced lane. Off passes nothing.
//   endAll()      a Note Off for each note still held, then All Notes Off
//                 on every channel thru sent to since the last endAll;
//                 then forgets both. For a switch of the input or the
//                 output, or thru turned off.
class ThruLane {
 public:
  // `message` as MidiInputParser delivers it: whole, status written out.
  ThruOutput pass(const InputMessage& message, GsPart part, ThruMode mode);
  ThruOutput endAll();

 private:
  using Channel = std::uint8_t;

  ThruOutput passChannelMessage(const std::vector<std::uint8_t>& bytes, Channel mapped);

  // By input channel and note: the output channel its Note On went to.
  std::array<std::optional<Channel>, ChannelMessages::kChannelCount * ChannelMessages::kNoteCount>
      held_{};
  // Output channels thru sent to since the last endAll().
  std::bitset<ChannelMessages::kChannelCount> used_;
};

}  // namespace gsod
