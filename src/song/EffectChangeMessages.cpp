/*
 * Turns the difference between two effect sounds into GS messages, and a run of messages into a
 * short line of text. The first function keeps a working copy of the held sound, moves it on as
 * the type message would, and sends what still differs from the target. The second applies each
 * message to its own EffectState and words the values then held, not the raw bytes. Both find
 * settings in the catalog by type and offset.
 */
#include "song/EffectChangeMessages.h"

#include <algorithm>

#include "gs/GsDeviceId.h"
#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"
#include "text/Translated.h"

namespace gsod {

namespace {

using Message = std::vector<std::uint8_t>;

// Settings named one by one in a summary before the rest is counted.
constexpr std::size_t kNamedSettings = 4;
// Offsets 0 and 1 are the two bytes of the type, so settings to be named lie above this.
constexpr std::uint8_t kTypeLowOffset = 1;

Message addressed(Message message, std::uint8_t deviceByte) {
  // The device byte lies outside the checksum, so 7Fh takes its place as it is.
  message[GsSysEx::kDeviceOffset] = deviceByte;
  return message;
}

// "part 3", "parts 1 and 3", "parts 1, 2 and 5"
std::string partsText(std::vector<int> parts) {
  // The list must not be empty, as front() is read below; the callers test for that.
  std::sort(parts.begin(), parts.end());
  if (parts.size() == 1) return withArgs(translated("SongPoint", "part %1"), {std::to_string(parts.front())});
  std::string list = std::to_string(parts.front());
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) list += ", " + std::to_string(parts[i]);
  return withArgs(translated("SongPoint", "parts %1 and %2"), {list, std::to_string(parts.back())});
}

}  // namespace

std::vector<Message> effectChangeMessages(const EffectState& held, const EffectSound& target,
                                          std::uint8_t deviceByte) {
  const EffectCatalog& catalog = held.catalog();
  const GsDeviceId device = GsDeviceId::fromByte(deviceByte);
  const EffectType* type = catalog.find(target.type());
  // A target type the catalog does not describe becomes the default type, so `type` is not null
  // from here on.
  if (!type) type = &catalog.defaultType();
  std::vector<Message> out;
  EffectSound from = held.sound();
  // While the held type is not known, equal codes prove nothing, so the type is sent anyway.
  const bool typeMessage = !held.typeKnown() || from.type() != type->code;
  if (typeMessage) {
    out.push_back(addressed(GsMessages::effectType(device, type->code), deviceByte));
    // From here the comparison is with what the type message leaves. If the new type loads 64 and
    // the target wants 64, nothing is sent, even if the module held 20 before.
    from = EffectSound::afterType(from, *type, catalog);
  }
  for (std::uint8_t offset : catalog.offsets(*type)) {
    const EffectSetting* setting = catalog.param(*type, offset);
    // A loaded default no source settles may not be what the module took.
    const bool unsettled = typeMessage && setting && setting->unsettled;
    if (from.value(offset) != target.value(offset) || unsettled)
      out.push_back(addressed(
          GsMessages::effectValue(device, offset, static_cast<std::uint8_t>(target.value(offset))), deviceByte));
  }
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
    const GsPart part(n);
    if (from.assigned(part) != target.assigned(part))
      out.push_back(addressed(GsMessages::effectAssign(device, part, target.assigned(part)), deviceByte));
  }
  return out;
}

// `held` is a copy, so the caller's state stays as it was.
std::string effectChangeSummary(EffectState held, const std::vector<Message>& messages) {
  const EffectCatalog& catalog = held.catalog();
  std::vector<std::string> items;
  std::vector<std::string> settings;
  std::vector<int> partsOn;
  std::vector<int> partsOff;
  for (const Message& m : messages) {
    // Applied before any wording, since `after` must show the sound this message leaves.
    held.apply(m);
    const EffectSound& after = held.sound();
    if (GsMessages::isGsReset(m)) {
      items.push_back(translated("SongPoint", "GS reset"));
      // A reset overrides the settings and assigns gathered so far, so they are dropped; names
      // already in `items` stay.
      settings.clear();
      partsOn.clear();
      partsOff.clear();
      continue;
    }
    const GsSysEx::Parsed parsed = GsSysEx::parse(m);
    if (parsed.address == GsMessages::kEffectTypeAddress) {
      const EffectType* type = catalog.find(after.type());
      items.push_back(type ? type->name : effectTypeText(after.type()));
      // A new type loads its own settings, so earlier ones no longer describe the result. Assigns
      // outlast a type change and are kept.
      settings.clear();
    }
    const EffectType* type = catalog.find(after.type());
    for (std::size_t i = 0; type && i < parsed.body.size(); ++i) {
      // One data set may fill several addresses in a row, so each body byte is looked up at its
      // own: three bytes from offset 3 name offsets 3, 4 and 5.
      const GsAddress at = parsed.address.plus(static_cast<std::uint32_t>(i));
      if (!GsMessages::isInEffectBlock(at)) continue;
      const EffectSetting* setting = catalog.param(*type, GsMessages::effectOffset(at));
      if (setting && GsMessages::effectOffset(at) > kTypeLowOffset)
        settings.push_back(withArgs(translated("SongPoint", "%1 %2"),
                                    {translated("EffectData", setting->caption.c_str()),
                                     setting->valueText(after.value(setting->offset))}));
    }
    for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
      const GsPart part(n);
      if (!GsMessages::isEffectAssign(parsed.address) || GsPart::fromBlock(parsed.address.mid()) != part) continue;
      // Taken out of both lists first, so a part appears once, with its latest state: on and then
      // off leaves it only in partsOff.
      std::erase(partsOn, n);
      std::erase(partsOff, n);
      (after.assigned(part) ? partsOn : partsOff).push_back(n);
    }
  }
  // Six settings give four by name and "2 more settings"; a type name or a reset does not count
  // towards the four.
  for (std::size_t i = 0; i < settings.size() && i < kNamedSettings; ++i) items.push_back(settings[i]);
  if (settings.size() > kNamedSettings)
    items.push_back(withArgs(translated("SongPoint", "%1 more settings"), {std::to_string(settings.size() - kNamedSettings)}));
  if (!partsOn.empty()) items.push_back(partsText(partsOn));
  if (!partsOff.empty()) items.push_back(withArgs(translated("SongPoint", "%1 off"), {partsText(partsOff)}));
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace gsod
