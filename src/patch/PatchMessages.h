#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "effect/EffectSound.h"

namespace gsod {

using MidiBytes = std::vector<std::uint8_t>;

// The device ID byte of the GS messages: 0x10 is the modules' factory
// setting (device ID 17); 0x10..0x1F are the IDs 17..32 a module can be set
// to, and 0x7F reaches every device.
inline constexpr std::uint8_t kDefaultDeviceId = 0x10;
inline constexpr std::uint8_t kLastDeviceId = 0x1F;
inline constexpr std::uint8_t kBroadcastDeviceId = 0x7F;
constexpr bool isAcceptedDeviceId(std::uint8_t id) {
  return (id >= kDefaultDeviceId && id <= kLastDeviceId) || id == kBroadcastDeviceId;
}

// Slider indexes sorted by the address each one writes.
std::array<std::size_t, kEffectParamCount> slidersInAddressOrder();

// The messages that put the whole effect into the module, in saving order:
// the effect type, the sixteen parameters in address order, the part-1
// assign. The same DT1 messages the program sends, for `deviceId`.
std::vector<MidiBytes> patchMessages(const EffectSound& sound,
                                     std::uint8_t deviceId = kDefaultDeviceId);

// A .syx file: those messages back to back, nothing between them.
MidiBytes syxBytes(const EffectSound& sound, std::uint8_t deviceId = kDefaultDeviceId);

// "F0 41 10 42 12 40 03 04 30 09 F7": upper-case hex, single spaces.
std::string hexLine(std::span<const std::uint8_t> message);

// The messages as hex, one per line, each line ending in LF.
std::string hexText(const EffectSound& sound, std::uint8_t deviceId = kDefaultDeviceId);

}  // namespace gsod
