#include "patch/PatchMessages.h"

#include "gs/GsMessages.h"

namespace gsod {

std::vector<PatchSetting> patchSettings(const EffectSound& sound, const EffectCatalog& catalog) {
  std::vector<PatchSetting> settings;
  const EffectType* type = catalog.find(sound.type());
  if (!type) type = &catalog.defaultType();
  for (std::uint8_t offset : catalog.offsets(*type)) {
    const EffectSetting& setting = *catalog.param(*type, offset);
    const int value = setting.clamp(sound.value(offset));
    if (catalog.isControl(offset) && value == setting.initial) continue;
    settings.push_back({offset, value});
  }
  return settings;
}

std::vector<MidiBytes> patchMessages(const EffectSound& sound, GsDeviceId device,
                                     const EffectCatalog& catalog) {
  std::vector<MidiBytes> messages;
  messages.push_back(GsMessages::effectType(device, sound.type()));
  for (const PatchSetting& s : patchSettings(sound, catalog))
    messages.push_back(GsMessages::effectValue(device, s.offset, static_cast<std::uint8_t>(s.value)));
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
    const GsPart part(n);
    if (n == GsPart::kFirst || sound.assigned(part))
      messages.push_back(GsMessages::effectAssign(device, part, sound.assigned(part)));
  }
  return messages;
}

MidiBytes syxBytes(const EffectSound& sound, GsDeviceId device, const EffectCatalog& catalog) {
  MidiBytes out;
  for (const MidiBytes& m : patchMessages(sound, device, catalog)) out.insert(out.end(), m.begin(), m.end());
  return out;
}

std::string hexLine(std::span<const std::uint8_t> message) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string line;
  line.reserve(message.size() * 3);
  for (std::uint8_t b : message) {
    if (!line.empty()) line += ' ';
    line += kDigits[b >> 4];
    line += kDigits[b & 0x0F];
  }
  return line;
}

std::string hexText(const EffectSound& sound, GsDeviceId device, const EffectCatalog& catalog) {
  std::string text;
  for (const MidiBytes& m : patchMessages(sound, device, catalog)) {
    text += hexLine(m);
    text += '\n';
  }
  return text;
}

}  // namespace gsod
