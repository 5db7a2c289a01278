#include "settings/PartToneSettings.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace gsod {

namespace {

constexpr char kPartSeparator = ',';
constexpr char kFieldSeparator = ':';

// "program:bank:pan", each in its range; false when anything is off.
bool parsePart(std::string_view text, ToneSelection& tone) {
  std::array<std::int32_t, 3> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t end = i + 1 < fields.size() ? text.find(kFieldSeparator) : text.size();
    if (end == std::string_view::npos || !IniFile::parseInteger(IniFile::strip(text.substr(0, end)), fields[i]))
      return false;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  const auto [program, bank, pan] = fields;
  const auto within = [](int v, int first, int last) { return v >= first && v <= last; };
  if (!within(program, ToneSelection::kFirstProgram, ToneSelection::kLastProgram) ||
      !within(bank, ToneSelection::kFirstBank, ToneSelection::kLastBank) ||
      !within(pan, 0, ToneSelection::kMaxPan))
    return false;
  tone.program = program;
  tone.bank = bank;
  tone.pan = pan;
  return true;
}

}  // namespace

void PartToneSettings::load(const IniFile& ini) {
  const int selected = ini.readInteger(kSection, kSelectedKey, GsPart::kFirst);
  selectedPart = GsPart(selected >= GsPart::kFirst && selected <= GsPart::kCount ? selected : GsPart::kFirst);
  tones = {};
  const std::string stored = ini.readString(kSection, kPartsKey, "");
  std::string_view text = stored;
  std::array<ToneSelection, GsPart::kCount> read{};
  for (std::size_t i = 0; i < read.size(); ++i) {
    const std::size_t end = std::min(text.find(kPartSeparator), text.size());
    if (!parsePart(text.substr(0, end), read[i])) return;
    const bool last = i + 1 == read.size();
    if (last != (end == text.size())) return;  // too few or too many parts
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  tones = read;
}

void PartToneSettings::save(IniFile& ini) const {
  if (selectedPart.number() != GsPart::kFirst || ini.hasKey(kSection, kSelectedKey))
    ini.writeInteger(kSection, kSelectedKey, selectedPart.number());
  if (tones == decltype(tones){} && !ini.hasKey(kSection, kPartsKey)) return;
  std::string text;
  for (const ToneSelection& t : tones) {
    if (!text.empty()) text += kPartSeparator;
    text += std::to_string(t.program) + kFieldSeparator + std::to_string(t.bank) + kFieldSeparator +
            std::to_string(t.pan);
  }
  ini.writeString(kSection, kPartsKey, text);
}

}  // namespace gsod
