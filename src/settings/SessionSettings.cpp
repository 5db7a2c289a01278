#include "settings/SessionSettings.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace gsod {

namespace {

constexpr const char* kSlotA = "A";
constexpr const char* kSlotB = "B";
constexpr char kSeparator = ',';
constexpr const char* kNoParts = "-";
constexpr int kTypeByteBits = 8;
constexpr unsigned kMaxByte = 0x7F;

std::optional<bool> parseFlag(std::string_view text) {
  std::int32_t value = 0;
  if (!IniFile::parseInteger(text, value) || (value != 0 && value != 1)) return std::nullopt;
  return value == 1;
}

// Comma-separated integers, each stripped; nothing when one is not a number.
std::optional<std::vector<int>> parseList(const std::string& text) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(kSeparator, start), text.size());
    std::int32_t value = 0;
    if (!IniFile::parseInteger(IniFile::strip(std::string_view(text).substr(start, end - start)), value))
      return std::nullopt;
    values.push_back(value);
    if (end == text.size()) return values;
    start = end + 1;
  }
}

std::optional<std::uint16_t> parseType(const std::string& text) {
  std::istringstream in(text);
  unsigned msb = 0, lsb = 0;
  if (!(in >> std::hex >> msb >> lsb) || msb > kMaxByte || lsb > kMaxByte) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  return static_cast<std::uint16_t>((msb << kTypeByteBits) | lsb);
}

std::optional<PartSet> parseParts(const std::string& text) {
  PartSet parts;
  if (IniFile::strip(text) == kNoParts) return parts;
  std::istringstream in(text);
  int n = 0;
  while (in >> n) {
    if (n < GsPart::kFirst || n > GsPart::kCount) return std::nullopt;
    parts.set(GsPart(n), true);
  }
  if (!in.eof()) return std::nullopt;
  return parts;
}

std::string partsText(const PartSet& parts) {
  std::string text;
  for (GsPart p : parts.parts()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(p.number());
  }
  return text.empty() ? kNoParts : text;
}

}  // namespace

SessionSettings::SessionSettings(const EffectCatalog& catalog)
    : sound(EffectSound::initial(catalog.defaultType(), catalog)),
      otherSlot(sound),
      catalog_(&catalog) {}

std::string SessionSettings::valuesText(const EffectSound& s) const {
  const EffectType* type = catalog_->find(s.type());
  std::string text;
  for (std::uint8_t offset : catalog_->shownOffsets(type ? *type : catalog_->defaultType())) {
    if (!text.empty()) text += kSeparator;
    text += std::to_string(s.value(offset));
  }
  return text;
}

std::optional<EffectSound> SessionSettings::parseValues(const std::string& text, bool withAssign,
                                                        const EffectSound& base) const {
  const EffectType* type = catalog_->find(base.type());
  if (!type) return std::nullopt;
  const std::vector<std::uint8_t> rows = catalog_->shownOffsets(*type);
  const std::optional<std::vector<int>> values = parseList(text);
  if (!values || values->size() != rows.size() + (withAssign ? 1 : 0)) return std::nullopt;
  EffectSound s = base;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EffectSetting& setting = *catalog_->param(*type, rows[i]);
    const int value = (*values)[i];
    if (value < setting.min || value > setting.max) return std::nullopt;
    s.setValue(rows[i], value);
  }
  if (withAssign) {
    const int assign = values->back();
    if (assign != 0 && assign != 1) return std::nullopt;
    s.setAssigned(GsPart(GsPart::kFirst), assign == 1);
  }
  return s;
}

std::optional<EffectSound> SessionSettings::readSlot(const IniFile& ini, const SlotKeys& keys,
                                                     const char* valuesKey, bool withAssign) const {
  const bool format2 = ini.hasKey(kSection, kFormatKey);
  const EffectType* type = &catalog_->defaultType();
  if (format2) {
    const std::optional<std::uint16_t> code = parseType(ini.readString(kSection, keys.type, ""));
    type = code ? catalog_->find(*code) : nullptr;
    if (!type) return std::nullopt;
  }
  EffectSound base = EffectSound::initial(*type, *catalog_);
  if (format2) {
    const std::optional<std::vector<int>> controls =
        parseList(ini.readString(kSection, keys.controls, ""));
    if (!controls || controls->size() != catalog_->controls().size()) return std::nullopt;
    for (std::size_t i = 0; i < controls->size(); ++i) {
      const std::uint8_t offset = catalog_->controls()[i];
      const EffectSetting& setting = *catalog_->param(*type, offset);
      if ((*controls)[i] < setting.min || (*controls)[i] > setting.max) return std::nullopt;
      base.setValue(offset, (*controls)[i]);
    }
  }
  std::optional<EffectSound> s = parseValues(ini.readString(kSection, valuesKey, ""), withAssign, base);
  if (!s || !format2) return s;
  const std::optional<PartSet> parts = parseParts(ini.readString(kSection, keys.parts, ""));
  if (!parts) return std::nullopt;
  // Part 1's assign is in both keys; they must agree.
  if (withAssign && parts->has(GsPart(GsPart::kFirst)) != s->assigned(GsPart(GsPart::kFirst)))
    return std::nullopt;
  s->parts() = *parts;
  return s;
}

void SessionSettings::load(const IniFile& ini) {
  *this = SessionSettings(*catalog_);
  tones.load(ini);
  const std::optional<bool> assigned = parseFlag(ini.readString(kSection, kAssignKey, ""));
  const std::string active = ini.readString(kSection, kActiveSlotKey, "");
  const std::string format = ini.readString(kSection, kFormatKey, "");
  if (!format.empty() && format != std::to_string(kFormat)) return;
  std::optional<EffectSound> current =
      readSlot(ini, {kTypeKey, kPartsKey, kControlsKey}, kValuesKey, false);
  if (current && assigned && !ini.hasKey(kSection, kFormatKey))
    current->setAssigned(GsPart(GsPart::kFirst), *assigned);
  const std::optional<EffectSound> other =
      readSlot(ini, {kOtherTypeKey, kOtherPartsKey, kOtherControlsKey}, kOtherSlotKey, true);
  if (!current || !assigned || (active != kSlotA && active != kSlotB) || !other) return;
  if (current->assigned(GsPart(GsPart::kFirst)) != *assigned) return;
  sound = *current;
  otherSlot = *other;
  slotBActive = active == kSlotB;
  const std::optional<bool> used = parseFlag(ini.readString(kSection, kOtherUsedKey, ""));
  otherSlotUsed = used ? *used : slotBActive || otherSlot != SessionSettings(*catalog_).otherSlot;
}

bool SessionSettings::isInitial() const {
  const SessionSettings initial(*catalog_);
  return sound == initial.sound && otherSlot == initial.otherSlot && !slotBActive && !otherSlotUsed;
}

void SessionSettings::writeSlot(IniFile& ini, const SlotKeys& keys, const EffectSound& s) const {
  ini.writeString(kSection, keys.type, effectTypeText(s.type()));
  ini.writeString(kSection, keys.parts, partsText(s.parts()));
  std::string controls;
  for (std::uint8_t offset : catalog_->controls()) {
    if (!controls.empty()) controls += kSeparator;
    controls += std::to_string(s.value(offset));
  }
  ini.writeString(kSection, keys.controls, controls);
}

void SessionSettings::save(IniFile& ini) const {
  const auto sameName = [](const IniFile::Section& s) {
    const std::string_view name = IniFile::strip(s.name);
    return std::equal(name.begin(), name.end(), std::string_view(kSection).begin(),
                      std::string_view(kSection).end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  tones.save(ini);
  const bool hasSection = std::any_of(ini.sections().begin(), ini.sections().end(), sameName);
  if (!hasSection && isInitial()) return;
  const GsPart part1(GsPart::kFirst);
  ini.writeString(kSection, kValuesKey, valuesText(sound));
  ini.writeInteger(kSection, kAssignKey, sound.assigned(part1) ? 1 : 0);
  ini.writeString(kSection, kActiveSlotKey, slotBActive ? kSlotB : kSlotA);
  ini.writeString(kSection, kOtherSlotKey,
                  valuesText(otherSlot) + kSeparator + (otherSlot.assigned(part1) ? "1" : "0"));
  ini.writeInteger(kSection, kFormatKey, kFormat);
  writeSlot(ini, {kTypeKey, kPartsKey, kControlsKey}, sound);
  writeSlot(ini, {kOtherTypeKey, kOtherPartsKey, kOtherControlsKey}, otherSlot);
  ini.writeInteger(kSection, kOtherUsedKey, otherSlotUsed ? 1 : 0);
}

}  // namespace gsod
