/*
 * Follows the effect a module holds by applying messages to one EffectSound. A reset or a
 * described type replaces the sound through hold(), which also marks the type as known, while
 * assigns and settings change single values in place. The order of messages matters, because a
 * setting is checked against the type held at that moment.
 */
#include "song/EffectState.h"

#include "gs/GsDeviceId.h"
#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"

namespace gsod {

namespace {

constexpr std::uint8_t kTypeLowOffset = 1;
constexpr int kTypeByteBits = 8;

}  // namespace

EffectState::EffectState(const EffectCatalog& catalog)
    : catalog_(catalog), sound_(EffectSound::afterGsReset(catalog)) {}

void EffectState::hold(const EffectSound& sound) {
  sound_ = sound;
  typeKnown_ = true;
}

void EffectState::apply(std::span<const std::uint8_t> message) {
  const GsSysEx::Parsed parsed = GsSysEx::parse(message);
  if (parsed.kind != GsSysEx::Parsed::Kind::Dt1 || !GsDeviceId::isAcceptedByte(parsed.deviceByte)) return;
  if (GsMessages::isGsReset(parsed)) {
    hold(EffectSound::afterGsReset(catalog_));
    return;
  }
  const std::span<const std::uint8_t> data = parsed.body;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const GsAddress at = parsed.address.plus(static_cast<std::uint32_t>(i));
    if (GsMessages::isEffectAssign(at)) {
      // Values other than 0 and 1 leave the part as it was.
      if (data[i] <= 1) sound_.setAssigned(GsPart::fromBlock(at.mid()), data[i] == 1);
      continue;
    }
    if (!GsMessages::isInEffectBlock(at)) continue;
    const std::uint8_t offset = GsMessages::effectOffset(at);
    if (offset < kTypeLowOffset) {
      if (i + 1 >= data.size()) continue;  // half a type is no type
      const auto code = static_cast<std::uint16_t>((data[i] << kTypeByteBits) | data[i + 1]);
      // The low byte is used up with the high one (01h and 22h make 0122h), so it must not come
      // round again as a setting.
      ++i;
      if (const EffectType* type = catalog_.find(code)) hold(EffectSound::afterType(sound_, *type, catalog_));
      continue;
    }
    // Looked up anew for each byte, as a type earlier in the same message may have changed which
    // settings exist.
    const EffectType* type = catalog_.find(sound_.type());
    const EffectSetting* setting = type ? catalog_.param(*type, offset) : nullptr;
    if (setting && data[i] >= setting->min && data[i] <= setting->max) sound_.setValue(offset, data[i]);
  }
}

}  // namespace gsod
