#include "editor/SoundSender.h"

#include <string>

#include "gs/GsMessages.h"
#include "patch/PatchMessages.h"

namespace gsod {

namespace {

const EffectType& typeOf(const EffectCatalog& catalog, const EffectSound& sound) {
  const EffectType* type = catalog.find(sound.type());
  return type ? *type : catalog.defaultType();
}

// What the port knows our waiting messages by.
constexpr const char* kResetKey = "reset";
constexpr const char* kTypeKey = "type";
std::string parameterKey(std::uint8_t offset) { return "parameter " + std::to_string(offset); }
std::string assignKey(GsPart part) { return "assign " + std::to_string(part.number()); }

}  // namespace

void SoundSender::sendGsReset(int waitAfterMs) {
  port_.sendExclusive(GsMessages::gsReset(deviceId_), waitAfterMs, true, kResetKey);
}

void SoundSender::sendParameter(std::uint8_t offset, int value) {
  port_.sendParameterBlock(GsMessages::effectValue(deviceId_, offset, static_cast<std::uint8_t>(value)),
                           port_.pacing().afterParameterMs, parameterKey(offset));
}

void SoundSender::sendAssign(GsPart part, bool on) {
  port_.sendExclusive(GsMessages::effectAssign(deviceId_, part, on), port_.pacing().afterFixedMs, false,
                      assignKey(part));
}

void SoundSender::sendAssigns(const EffectSound& sound, const PartSet& moduleParts,
                              bool part1Always) {
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
    const GsPart part(n);
    const bool on = sound.assigned(part);
    if (on != moduleParts.has(part) || (part1Always && n == GsPart::kFirst)) sendAssign(part, on);
  }
}

void SoundSender::sendSettingDifferences(const EffectSound& from, const EffectSound& to) {
  port_.sendAsBatch([&] {
    for (std::uint8_t offset : catalog_.offsets(typeOf(catalog_, to)))
      if (from.value(offset) != to.value(offset)) sendParameter(offset, to.value(offset));
  });
}

void SoundSender::sendDifferences(const EffectSound& from, const EffectSound& to) {
  if (from.type() != to.type()) {
    sendType(to.type());
    sendChangedAfterType(from, to);
  } else {
    sendSettingDifferences(from, to);
  }
  sendAssigns(to, from.parts(), false);
}

// The port lets no later value merge into a block queued before the type.
void SoundSender::sendType(std::uint16_t type) {
  port_.sendExclusive(GsMessages::effectType(deviceId_, type), port_.pacing().afterFixedMs, true,
                      kTypeKey);
}

void SoundSender::sendChangedFromInitial(const EffectSound& sound) {
  sendChangedAfterType(EffectSound::afterGsReset(catalog_), sound);
}

void SoundSender::sendChangedAfterType(const EffectSound& held, const EffectSound& sound) {
  const EffectType& type = typeOf(catalog_, sound);
  const EffectSound loaded = EffectSound::afterType(held, type, catalog_);
  // A default no source settles may not be what the module loaded: send it.
  port_.sendAsBatch([&] {
    for (std::uint8_t offset : catalog_.offsets(type)) {
      const EffectSetting* setting = catalog_.param(type, offset);
      if (loaded.value(offset) != sound.value(offset) || (setting && setting->unsettled))
        sendParameter(offset, sound.value(offset));
    }
  });
}

void SoundSender::sendWithType(const EffectSound& held, const EffectSound& sound, bool part1Always) {
  sendType(sound.type());
  sendChangedAfterType(held, sound);
  sendAssigns(sound, held.parts(), part1Always);
}

void SoundSender::resendOverwritten(const EffectSound& sound, const ReceivedSettings& told) {
  const bool resetWaits = port_.waiting(kResetKey);
  // A reset or type of ours still waiting loads the parameters again.
  const bool typeWaits = resetWaits || port_.waiting(kTypeKey);
  const EffectType& type = typeOf(catalog_, sound);
  // The type told would be replaced by ours: it goes again, with what
  // differs from what it loads.
  const bool typeAgain = told.type && typeWaits;
  if (typeAgain) {
    sendType(sound.type());
    sendChangedAfterType(sound, sound);
  }
  port_.sendAsBatch([&] {
    for (std::uint8_t offset : catalog_.offsets(type)) {
      if (!told.offsets.test(offset)) continue;
      const bool common = catalog_.isCommon(offset);
      if (typeAgain && !common) continue;
      if (port_.waiting(parameterKey(offset)) || resetWaits || (typeWaits && !common))
        sendParameter(offset, sound.value(offset));
    }
  });
  for (GsPart part : told.parts.parts())
    if (port_.waiting(assignKey(part)) || resetWaits) sendAssign(part, sound.assigned(part));
}

void SoundSender::sendEverything(const EffectSound& sound) {
  sendType(sound.type());
  port_.sendAsBatch([&] {
    for (const PatchSetting& s : patchSettings(sound, catalog_)) sendParameter(s.offset, s.value);
  });
  sendAssigns(sound, PartSet{}, true);
}

}  // namespace gsod
