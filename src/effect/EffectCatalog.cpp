#include "effect/EffectCatalog.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace gsod {

namespace {

EffectSetting settingOf(const EffectDataRow& row) {
  return EffectSetting{static_cast<std::uint8_t>(row.code), row.text, row.min, row.max,
                         row.initial, Readout::parse(row.readout), row.control};
}

std::vector<std::uint8_t> hexOffsets(const char* text) {
  std::vector<std::uint8_t> out;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

}  // namespace

const EffectCatalog& EffectCatalog::builtIn() {
  static const EffectCatalog catalog(builtInEffectRows());
  return catalog;
}

EffectCatalog::EffectCatalog(std::span<const EffectDataRow> rows) {
  for (const EffectDataRow& row : rows) {
    switch (row.kind) {
      case EffectRowKind::Common: common_.push_back(settingOf(row)); break;
      case EffectRowKind::Controls: controls_ = hexOffsets(row.text); break;
      case EffectRowKind::Type:
        types_.push_back(EffectType{static_cast<std::uint16_t>(row.code), row.text, {}, {}});
        break;
      case EffectRowKind::Group: types_.back().groups.push_back(EffectGroup{row.text, {}}); break;
      case EffectRowKind::Param:
        types_.back().params.push_back(settingOf(row));
        if (!types_.back().groups.empty())
          types_.back().groups.back().offsets.push_back(static_cast<std::uint8_t>(row.code));
        break;
      case EffectRowKind::Show:
        if (!types_.back().groups.empty())
          types_.back().groups.back().offsets.push_back(static_cast<std::uint8_t>(row.code));
        break;
    }
  }
}

const EffectType* EffectCatalog::find(std::uint16_t code) const {
  const auto it = std::find_if(types_.begin(), types_.end(),
                               [code](const EffectType& t) { return t.code == code; });
  return it == types_.end() ? nullptr : &*it;
}

bool EffectCatalog::isControl(std::uint8_t offset) const {
  return std::find(controls_.begin(), controls_.end(), offset) != controls_.end();
}

const EffectSetting* EffectCatalog::param(const EffectType& type, std::uint8_t offset) const {
  for (const EffectSetting& p : type.params)
    if (p.offset == offset) return &p;
  for (const EffectSetting& p : common_)
    if (p.offset == offset) return &p;
  return nullptr;
}

std::vector<std::uint8_t> EffectCatalog::offsets(const EffectType& type) const {
  std::vector<std::uint8_t> out;
  for (const EffectSetting& p : type.params) out.push_back(p.offset);
  for (const EffectSetting& p : common_)
    if (std::find(out.begin(), out.end(), p.offset) == out.end()) out.push_back(p.offset);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::uint8_t> EffectCatalog::shownOffsets(const EffectType& type) const {
  std::vector<std::uint8_t> out;
  for (const EffectGroup& g : type.groups) out.insert(out.end(), g.offsets.begin(), g.offsets.end());
  return out;
}

std::string effectTypeText(std::uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X %02X", code >> 8, code & 0xFF);
  return text;
}

}  // namespace gsod
