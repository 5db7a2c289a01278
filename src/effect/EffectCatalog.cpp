#include "effect/EffectCatalog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>

namespace gsod {

namespace {

constexpr std::string_view kTablePrefix = "table:";
// What marks a caption as moved by a control source.
constexpr std::string_view kControlMarkers = "+#";

std::vector<std::string> commaSeparated(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(',');
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

std::vector<std::uint8_t> hexOffsets(const char* text) {
  std::vector<std::uint8_t> out;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

std::optional<FilterKind> filterKind(std::string_view name) {
  static constexpr std::pair<std::string_view, FilterKind> kNames[] = {
      {"lowshelf", FilterKind::LowShelf}, {"highshelf", FilterKind::HighShelf}, {"peak", FilterKind::Peak},
      {"lowpass", FilterKind::LowPass},   {"highpass", FilterKind::HighPass},
  };
  for (const auto& [text, kind] : kNames)
    if (text == name) return kind;
  return std::nullopt;
}

std::optional<std::uint8_t> offsetField(const std::string& field) {
  if (field == "-" || field.ends_with("Hz")) return std::nullopt;
  return static_cast<std::uint8_t>(std::stoul(field, nullptr, 16));
}

// A `curve` line as the build checked it: "peak" or "04:-,lowpass,highpass"
// for the kind; "07 09 08" or "400Hz 13 -" for frequency, gain and Q.
CurveFilter curveOf(const EffectDataRow& row) {
  CurveFilter f;
  const std::string_view kind = row.text;
  if (const std::size_t colon = kind.find(':'); colon != std::string_view::npos) {
    f.kindOffset = static_cast<std::uint8_t>(std::stoul(std::string(kind.substr(0, colon)), nullptr, 16));
    for (const std::string& name : commaSeparated(kind.substr(colon + 1))) f.kindByValue.push_back(filterKind(name));
  } else {
    f.kind = filterKind(kind).value_or(FilterKind::Peak);
  }
  std::istringstream fields(row.readout);
  std::string frequency, gain, q;
  fields >> frequency >> gain >> q;
  f.frequencyOffset = offsetField(frequency);
  if (!f.frequencyOffset) std::from_chars(frequency.data(), frequency.data() + frequency.size(), f.fixedHz);
  f.gainOffset = offsetField(gain);
  f.qOffset = offsetField(q);
  return f;
}

std::vector<std::uint8_t> decimalOffsets(const char* text) {
  std::vector<std::uint8_t> out;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> value) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

}  // namespace

const EffectCatalog& EffectCatalog::builtIn() {
  static const EffectCatalog catalog(builtInEffectRows());
  return catalog;
}

EffectCatalog::EffectCatalog(std::span<const EffectDataRow> rows) {
  std::optional<std::uint16_t> start;
  // Tables come before the settings that read through them.
  const auto settingOf = [this](const EffectDataRow& row) {
    const std::string_view readout = row.readout;
    Readout r = Readout::parse(readout);
    if (readout.starts_with(kTablePrefix)) {
      const auto table = tables_.find(readout.substr(kTablePrefix.size()));
      if (table != tables_.end()) r = table->second;
    }
    return EffectSetting{static_cast<std::uint8_t>(row.code), row.text, row.min, row.max,
                         row.initial, std::move(r), row.control, row.unsettled};
  };
  for (const EffectDataRow& row : rows) {
    switch (row.kind) {
      case EffectRowKind::Common: common_.push_back(settingOf(row)); break;
      case EffectRowKind::Controls: controls_ = hexOffsets(row.text); break;
      case EffectRowKind::Table: {
        // Later lines of a table go on where the earlier ones stopped.
        std::vector<std::string> texts = commaSeparated(row.readout);
        const auto known = tables_.find(std::string_view(row.text));
        if (known == tables_.end()) {
          tables_.emplace(row.text, Readout::table(row.code, std::move(texts)));
        } else {
          std::vector<std::string> all = known->second.choices();
          all.insert(all.end(), texts.begin(), texts.end());
          known->second = Readout::table(known->second.firstValue(), std::move(all));
        }
        break;
      }
      case EffectRowKind::Block: blocks_.push_back(EffectBlock{row.readout, row.text}); break;
      case EffectRowKind::Category: categories_.push_back(EffectCategory{row.text, {}}); break;
      case EffectRowKind::Start: start = static_cast<std::uint16_t>(row.code); break;
      case EffectRowKind::Type:
        types_.push_back(EffectType{static_cast<std::uint16_t>(row.code), row.text, {}, {}, {}});
        if (categories_.empty()) categories_.push_back(EffectCategory{});
        categories_.back().codes.push_back(types_.back().code);
        break;
      case EffectRowKind::Group: types_.back().groups.push_back(EffectGroup{row.text, {}}); break;
      case EffectRowKind::Param:
        types_.back().params.push_back(settingOf(row));
        if (!types_.back().groups.empty())
          types_.back().groups.back().offsets.push_back(static_cast<std::uint8_t>(row.code));
        break;
      case EffectRowKind::Curve: types_.back().curves.push_back(curveOf(row)); break;
      case EffectRowKind::Show:
        if (!types_.back().groups.empty())
          types_.back().groups.back().offsets.push_back(static_cast<std::uint8_t>(row.code));
        break;
      case EffectRowKind::Flow: {
        const auto block = std::find_if(blocks_.begin(), blocks_.end(),
                                        [&row](const EffectBlock& b) { return b.prefix == row.text; });
        types_.back().flow.stages.push_back(
            FlowStage{block == blocks_.end() ? row.text : block->name, row.code, decimalOffsets(row.readout)});
        break;
      }
      case EffectRowKind::FlowOutput: types_.back().flow.output = decimalOffsets(row.readout); break;
    }
  }
  std::erase_if(categories_, [](const EffectCategory& c) { return c.codes.empty(); });
  for (EffectType& type : types_) {
    std::vector<EffectGroup> groups;
    for (const EffectGroup& group : type.groups)
      for (EffectGroup& part : byBlock(type, group)) groups.push_back(std::move(part));
    type.groups = std::move(groups);
    finishFlow(type);
  }
  for (std::size_t i = 0; start && i < types_.size(); ++i)
    if (types_[i].code == *start) startIndex_ = i;
}

// The sends a type shows belong to its output; a stage carries the marks
// of the control sources that move a parameter of it.
void EffectCatalog::finishFlow(EffectType& type) const {
  EffectFlow& flow = type.flow;
  for (std::uint8_t offset : shownOffsets(type))
    if (isCommon(offset) && std::find(flow.output.begin(), flow.output.end(), offset) == flow.output.end())
      flow.output.push_back(offset);
  const auto moves = [&](const std::vector<std::uint8_t>& offsets, int source) {
    return std::any_of(offsets.begin(), offsets.end(), [&](std::uint8_t offset) {
      const EffectSetting* s = param(type, offset);
      return s && s->control == source;
    });
  };
  for (FlowStage& stage : flow.stages) {
    stage.control1 = moves(stage.offsets, 1);
    stage.control2 = moves(stage.offsets, 2);
  }
  flow.outputControl1 = moves(flow.output, 1);
  flow.outputControl2 = moves(flow.output, 2);
}

const EffectBlock* EffectCatalog::blockOf(std::string_view caption) const {
  if (!caption.empty() && kControlMarkers.find(caption.front()) != std::string_view::npos)
    caption.remove_prefix(1);
  const std::string_view word = caption.substr(0, caption.find(' '));
  for (const EffectBlock& block : blocks_)
    if (block.prefix == word) return &block;
  return nullptr;
}

// A group of one block's rows takes the block's name; a group of several
// blocks' rows becomes one group per block, a row of none staying with the
// rows before it. Any other group stays as described.
std::vector<EffectGroup> EffectCatalog::byBlock(const EffectType& type, const EffectGroup& group) const {
  std::vector<const EffectBlock*> rowBlocks;
  for (std::uint8_t offset : group.offsets) rowBlocks.push_back(blockOf(param(type, offset)->caption));
  std::vector<const EffectBlock*> named = rowBlocks;
  std::erase(named, nullptr);
  named.erase(std::unique(named.begin(), named.end()), named.end());
  if (named.empty()) return {group};
  const bool allOneBlock = std::count(rowBlocks.begin(), rowBlocks.end(), named.front()) ==
                           static_cast<std::ptrdiff_t>(rowBlocks.size());
  if (named.size() == 1 && !allOneBlock) return {group};

  std::vector<EffectGroup> out;
  const EffectBlock* current = nullptr;
  for (std::size_t i = 0; i < rowBlocks.size(); ++i) {
    const EffectBlock* block = rowBlocks[i];
    if (out.empty() || (block && block != current)) {
      out.push_back(block ? EffectGroup{block->name, {}, true} : EffectGroup{group.name, {}, false});
      current = block;
    }
    out.back().offsets.push_back(group.offsets[i]);
  }
  return out;
}

const EffectType* EffectCatalog::find(std::uint16_t code) const {
  const auto it = std::find_if(types_.begin(), types_.end(),
                               [code](const EffectType& t) { return t.code == code; });
  return it == types_.end() ? nullptr : &*it;
}

bool EffectCatalog::isCommon(std::uint8_t offset) const {
  return std::any_of(common_.begin(), common_.end(),
                     [offset](const EffectSetting& s) { return s.offset == offset; });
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
