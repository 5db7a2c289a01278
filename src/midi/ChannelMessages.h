#pragma once
#include <cstdint>

namespace gsod {

// The channel messages the editor sends: a status kind here, or'd with
// the 0-based channel. Part n listens on channel n.
namespace ChannelMessages {
inline constexpr std::uint32_t kNoteOff = 0x80;
inline constexpr std::uint32_t kNoteOn = 0x90;
inline constexpr std::uint32_t kPolyPressure = 0xA0;
inline constexpr std::uint32_t kControlChange = 0xB0;
inline constexpr std::uint32_t kProgramChange = 0xC0;
inline constexpr std::uint32_t kBankSelectController = 0x00;
inline constexpr std::uint32_t kPanController = 0x0A;
// Bank select LSB: the GS modules read it as the tone map.
inline constexpr std::uint32_t kToneMapController = 0x20;
inline constexpr std::uint32_t kNoteOnVelocity = 100;
inline constexpr std::uint32_t kNoteOffVelocity = 0x7F;
// A device switch silences the drum channel (10) of the old device with
// "all sound off" before it closes.
inline constexpr std::uint32_t kControlChangeCh10 = 0xB9;
inline constexpr std::uint32_t kAllSoundOffController = 0x78;
inline constexpr std::uint32_t kAllNotesOffController = 0x7B;
// A status byte: the kind in the high nibble, the channel in the low one.
inline constexpr std::uint32_t kStatusKindMask = 0xF0;
inline constexpr std::uint32_t kChannelMask = 0x0F;
inline constexpr int kChannelCount = 16;
inline constexpr int kNoteCount = 128;
}  // namespace ChannelMessages

}  // namespace gsod
