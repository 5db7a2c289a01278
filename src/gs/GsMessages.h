#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "gs/GsAddress.h"
#include "gs/GsDeviceId.h"
#include "gs/GsPart.h"
#include "gs/GsSysEx.h"

namespace gsod {

// The GS messages this program sends by name.
namespace GsMessages {

// 40 00 7F: GS reset, which also clears every part's effect assign.
inline constexpr GsAddress kResetAddress{0x40, 0x00, 0x7F};
// The insertion effect's block: the type (two bytes) at 40 03 00, then
// its parameters and the common settings.
inline constexpr GsAddress kEffectBlock{0x40, 0x03, 0x00};
inline constexpr GsAddress kEffectTypeAddress = kEffectBlock;
inline constexpr std::uint32_t kEffectBlockSize = 0x20;
// The effect type a GS reset leaves: Thru (00 00).
inline constexpr std::uint16_t kResetEffectType = 0x0000;

std::vector<std::uint8_t> gsReset(GsDeviceId device);
// Loads the type's defaults into the module, like a macro.
std::vector<std::uint8_t> effectType(GsDeviceId device, std::uint16_t type);
std::vector<std::uint8_t> effectAssign(GsDeviceId device, GsPart part, bool on);
// One byte of the effect block, at 40 03 `offset`.
std::vector<std::uint8_t> effectValue(GsDeviceId device, std::uint8_t offset, std::uint8_t value);

// Where an address lies: in the effect block (offset 0..1F), or a part's assign.
bool isInEffectBlock(GsAddress address);
std::uint8_t effectOffset(GsAddress address);
bool isEffectAssign(GsAddress address);
// A whole exclusive message that is a GS reset, for any device byte.
bool isGsReset(std::span<const std::uint8_t> message);
bool isGsReset(const GsSysEx::Parsed& message);

}  // namespace GsMessages

}  // namespace gsod
