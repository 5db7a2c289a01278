#include "settings/SessionSettings.h"

#include <algorithm>
#include <cctype>

namespace gsod {

namespace {

constexpr const char* kSlotA = "A";
constexpr const char* kSlotB = "B";
constexpr char kSeparator = ',';

std::optional<bool> parseFlag(std::string_view text) {
  std::int32_t value = 0;
  if (!IniFile::parseInteger(text, value) || (value != 0 && value != 1)) return std::nullopt;
  return value == 1;
}

}  // namespace

std::string SessionSettings::valuesText(const EffectSound& sound) {
  std::string text;
  for (std::size_t i = 0; i < kEffectParamCount; ++i) {
    if (i > 0) text += kSeparator;
    text += std::to_string(sound.values[i]);
  }
  return text;
}

std::optional<EffectSound> SessionSettings::parseValues(const std::string& text,
                                                        bool withAssign) {
  EffectSound sound = EffectSound::initial();
  const std::size_t wanted = kEffectParamCount + (withAssign ? 1 : 0);
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(kSeparator, start), text.size());
    const std::string_view field = IniFile::strip(std::string_view(text).substr(start, end - start));
    if (count >= wanted) return std::nullopt;
    if (count < kEffectParamCount) {
      std::int32_t value = 0;
      if (!IniFile::parseInteger(field, value) || value < 0 || value > kEffectSliders[count].max)
        return std::nullopt;
      sound.values[count] = value;
    } else {
      const std::optional<bool> assigned = parseFlag(field);
      if (!assigned) return std::nullopt;
      sound.assigned = *assigned;
    }
    ++count;
    if (end == text.size()) break;
    start = end + 1;
  }
  if (count != wanted) return std::nullopt;
  return sound;
}

void SessionSettings::load(const IniFile& ini) {
  *this = SessionSettings{};
  std::optional<EffectSound> current = parseValues(ini.readString(kSection, kValuesKey, ""), false);
  const std::optional<bool> assigned = parseFlag(ini.readString(kSection, kAssignKey, ""));
  const std::string active = ini.readString(kSection, kActiveSlotKey, "");
  const std::optional<EffectSound> other =
      parseValues(ini.readString(kSection, kOtherSlotKey, ""), true);
  if (!current || !assigned || (active != kSlotA && active != kSlotB) || !other) return;
  current->assigned = *assigned;
  sound = *current;
  otherSlot = *other;
  slotBActive = active == kSlotB;
}

bool SessionSettings::isInitial() const {
  return sound == EffectSound::initial() && otherSlot == EffectSound::initial() && !slotBActive;
}

void SessionSettings::save(IniFile& ini) const {
  const auto sameName = [](const IniFile::Section& s) {
    const std::string_view name = IniFile::strip(s.name);
    return std::equal(name.begin(), name.end(), std::string_view(kSection).begin(),
                      std::string_view(kSection).end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  const bool hasSection = std::any_of(ini.sections().begin(), ini.sections().end(), sameName);
  if (!hasSection && isInitial()) return;
  ini.writeString(kSection, kValuesKey, valuesText(sound));
  ini.writeInteger(kSection, kAssignKey, sound.assigned ? 1 : 0);
  ini.writeString(kSection, kActiveSlotKey, slotBActive ? kSlotB : kSlotA);
  ini.writeString(kSection, kOtherSlotKey,
                  valuesText(otherSlot) + kSeparator + (otherSlot.assigned ? "1" : "0"));
}

}  // namespace gsod
