#include "gs/GsMessages.h"

#include <array>

#include "gs/GsSysEx.h"

namespace gsod::GsMessages {

namespace {

constexpr std::uint8_t kResetValue = 0x00;
constexpr std::uint8_t kTypeByteBits = 8;
constexpr std::uint8_t kByteMask = 0xFF;

}  // namespace

std::vector<std::uint8_t> gsReset(GsDeviceId device) {
  return GsSysEx::dt1(device, kResetAddress, kResetValue);
}

std::vector<std::uint8_t> effectType(GsDeviceId device, std::uint16_t type) {
  const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(type >> kTypeByteBits),
                                          static_cast<std::uint8_t>(type & kByteMask)};
  return GsSysEx::dt1(device, kEffectTypeAddress, bytes);
}

std::vector<std::uint8_t> effectAssign(GsDeviceId device, GsPart part, bool on) {
  return GsSysEx::dt1(device, part.effectAssignAddress(), on ? 1 : 0);
}

std::vector<std::uint8_t> effectValue(GsDeviceId device, std::uint8_t offset, std::uint8_t value) {
  return GsSysEx::dt1(device, kEffectBlock.plus(offset), value);
}

bool isInEffectBlock(GsAddress address) {
  return address >= kEffectBlock && address.value() < kEffectBlock.value() + kEffectBlockSize;
}

std::uint8_t effectOffset(GsAddress address) {
  return static_cast<std::uint8_t>(address.value() - kEffectBlock.value());
}

bool isEffectAssign(GsAddress address) {
  return GsPart::fromBlock(address.mid()).effectAssignAddress() == address;
}

bool isGsReset(std::span<const std::uint8_t> message) { return isGsReset(GsSysEx::parse(message)); }

bool isGsReset(const GsSysEx::Parsed& p) {
  return p.kind == GsSysEx::Parsed::Kind::Dt1 && p.address == kResetAddress && p.body.size() == 1 &&
         p.body.front() == kResetValue;
}

}  // namespace gsod::GsMessages
