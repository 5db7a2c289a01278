#include "editor/EffectFollower.h"

#include <utility>
#include <vector>

#include "editor/InputBurst.h"
#include "gs/GsMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// The texts keep the Editor's context, under which they are translated.
constexpr const char* kUnknownTypeText = QT_TRANSLATE_NOOP("Editor", "unknown type %1");
constexpr const char* kOutOfRangeText = QT_TRANSLATE_NOOP("Editor", "out of range for %1");
// The type's two bytes in the effect block, high byte first.
constexpr std::uint8_t kTypeHighOffset = 0;
constexpr std::uint8_t kTypeLowOffset = 1;
constexpr int kTypeByteBits = 8;
constexpr std::uint16_t kLowByteMask = 0x00FF;
constexpr std::uint16_t kHighByteMask = 0xFF00;

EffectFollower::Verdict refused(std::string why) {
  EffectFollower::Verdict v;
  v.kind = EffectFollower::Verdict::Kind::Refused;
  v.refusal = std::move(why);
  return v;
}

}  // namespace

EffectFollower::Verdict EffectFollower::judge(const GsSysEx::Parsed& message, const EffectSound& shown,
                                              GsDeviceId device) const {
  // Another module on the same cable is none of ours.
  if (message.kind != GsSysEx::Parsed::Kind::Dt1 ||
      (message.deviceByte != device.byte() && message.deviceByte != GsDeviceId::kBroadcastByte))
    return {};
  if (!GsMessages::isGsReset(message)) return judgeData(message, shown);
  Verdict v;
  v.kind = Verdict::Kind::Follow;
  v.after = EffectSound::afterGsReset(catalog_);
  v.reset = true;
  v.told.type = true;
  v.told.offsets.set();
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) v.told.parts.set(GsPart(n), true);
  return v;
}

EffectFollower::Verdict EffectFollower::judgeData(const GsSysEx::Parsed& message,
                                                  const EffectSound& shown) const {
  std::uint16_t code = shown.type();
  bool typeSent = false;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> values;  // offset, value
  std::vector<std::pair<GsPart, bool>> assigns;
  for (std::size_t i = 0; i < message.body.size(); ++i) {
    const GsAddress address = GsAddress::fromValue(message.address.value() + static_cast<std::uint32_t>(i));
    const std::uint8_t value = message.body[i];
    if (GsMessages::isEffectAssign(address)) {
      assigns.emplace_back(GsPart::fromBlock(address.mid()), value != 0);
    } else if (GsMessages::isInEffectBlock(address)) {
      const std::uint8_t offset = GsMessages::effectOffset(address);
      if (offset == kTypeHighOffset)
        code = static_cast<std::uint16_t>((code & kLowByteMask) | (value << kTypeByteBits));
      else if (offset == kTypeLowOffset)
        code = static_cast<std::uint16_t>((code & kHighByteMask) | value);
      else
        values.emplace_back(offset, value);
      typeSent = typeSent || offset == kTypeHighOffset || offset == kTypeLowOffset;
    }
  }
  if (!typeSent && values.empty() && assigns.empty()) return {};
  const EffectType* type = catalog_.find(code);
  // A type this program has no description of cannot be shown.
  if (!type) return refused(withArgs(translated("Editor", kUnknownTypeText), {effectTypeText(code)}));
  Verdict v;
  v.kind = Verdict::Kind::Follow;
  v.after = shown;
  if (typeSent) {
    v.after = EffectSound::afterType(shown, *type, catalog_);
    v.told.type = true;
    for (std::uint8_t offset : catalog_.offsets(*type))
      if (!catalog_.isCommon(offset)) v.told.offsets.set(offset);
  }
  for (auto [offset, value] : values) {
    const EffectSetting* setting = catalog_.param(*type, offset);
    // A byte the type does not use changes nothing the window shows.
    if (!setting) continue;
    if (setting->clamp(value) != value)
      return refused(withArgs(translated("Editor", kOutOfRangeText), {type->name}));
    v.after.setValue(offset, value);
    v.told.offsets.set(offset);
  }
  for (auto [part, on] : assigns) {
    v.after.setAssigned(part, on);
    v.told.parts.set(part, true);
  }
  return v;
}

int EffectFollower::burstAt(std::int64_t nowUs) {
  if (burst_ == 0 || !continuesBurst(lastUs_, nowUs)) ++burst_;
  lastUs_ = nowUs;
  return burst_;
}

}  // namespace gsod
