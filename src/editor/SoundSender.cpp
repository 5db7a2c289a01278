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

}  // namespace

void SoundSender::sendGsReset(int waitAfterMs) {
  port_.sendExclusive(GsMessages::gsReset(deviceId_), waitAfterMs, true);
}

void SoundSender::sendParameter(std::uint8_t offset, int value) {
  port_.sendParameterBlock(GsMessages::effectValue(deviceId_, offset, static_cast<std::uint8_t>(value)),
                           port_.pacing().afterParameterMs, "parameter " + std::to_string(offset));
}

void SoundSender::sendAssign(GsPart part, bool on) {
  port_.sendExclusive(GsMessages::effectAssign(deviceId_, part, on), port_.pacing().afterFixedMs);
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
    sendChangedFromInitial(to);
  } else {
    sendSettingDifferences(from, to);
  }
  sendAssigns(to, from.parts(), false);
}

// The port lets no later value merge into a block queued before the type.
void SoundSender::sendType(std::uint16_t type) {
  port_.sendExclusive(GsMessages::effectType(deviceId_, type), port_.pacing().afterFixedMs, true);
}

void SoundSender::sendChangedFromInitial(const EffectSound& sound) {
  const EffectType& type = typeOf(catalog_, sound);
  const EffectSound initial = EffectSound::initial(type, catalog_);
  // A default no source settles may not be what the module loaded: send it.
  port_.sendAsBatch([&] {
    for (std::uint8_t offset : catalog_.offsets(type)) {
      const EffectSetting* setting = catalog_.param(type, offset);
      if (initial.value(offset) != sound.value(offset) || (setting && setting->unsettled))
        sendParameter(offset, sound.value(offset));
    }
  });
}

void SoundSender::sendWithType(const EffectSound& sound, const PartSet& moduleParts) {
  sendType(sound.type());
  sendChangedFromInitial(sound);
  sendAssigns(sound, moduleParts, false);
}

void SoundSender::sendEverything(const EffectSound& sound) {
  sendType(sound.type());
  port_.sendAsBatch([&] {
    for (const PatchSetting& s : patchSettings(sound, catalog_)) sendParameter(s.offset, s.value);
  });
  sendAssigns(sound, PartSet{}, true);
}

}  // namespace gsod
