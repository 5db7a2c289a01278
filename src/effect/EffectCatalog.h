#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "effect/EffectDataRow.h"
#include "effect/EffectType.h"

namespace gsod {

// A family of types as the type list groups them.
struct EffectCategory {
  std::string name;
  std::vector<std::uint16_t> codes;
};

// A block of the combined types: the captions starting with `prefix`.
struct EffectBlock {
  std::string prefix;
  std::string name;
};

// Every effect type the program knows and the settings all types share,
// built from the effect description. The program starts with the type its
// `start` line names, else the first.
class EffectCatalog {
 public:
  // From data/effect-types.tsv, built once.
  static const EffectCatalog& builtIn();
  explicit EffectCatalog(std::span<const EffectDataRow> rows);

  const std::vector<EffectType>& types() const { return types_; }
  const EffectType& defaultType() const { return types_[startIndex_]; }
  // Every type in the description's order, family by family (a type before
  // the first `category` line makes a family without a name).
  const std::vector<EffectCategory>& categories() const { return categories_; }
  // Null when no type has this code.
  const EffectType* find(std::uint16_t code) const;

  const std::vector<EffectSetting>& common() const { return common_; }
  // A setting every type has, which a type message leaves as it was.
  bool isCommon(std::uint8_t offset) const;
  // The controller row's settings: source 1, depth 1, source 2, depth 2, send EQ.
  const std::vector<std::uint8_t>& controls() const { return controls_; }
  bool isControl(std::uint8_t offset) const;

  // The type's parameter or common setting at `offset`; null when neither.
  const EffectSetting* param(const EffectType& type, std::uint8_t offset) const;
  const std::vector<EffectBlock>& blocks() const { return blocks_; }
  // Null when the caption (after its + or # marker) starts with no block's prefix.
  const EffectBlock* blockOf(std::string_view caption) const;

  // Every offset a sound of this type holds, in address order.
  std::vector<std::uint8_t> offsets(const EffectType& type) const;
  // The rows the window shows for this type, group by group: a group of
  // several blocks' rows split into one group per block.
  std::vector<std::uint8_t> shownOffsets(const EffectType& type) const;

 private:
  std::vector<EffectSetting> common_;
  std::vector<std::uint8_t> controls_;
  std::vector<EffectType> types_;
  std::vector<EffectCategory> categories_;
  std::vector<EffectBlock> blocks_;
  std::size_t startIndex_ = 0;

  std::vector<EffectGroup> byBlock(const EffectType& type, const EffectGroup& group) const;
  void finishFlow(EffectType& type) const;
  // Conversion tables by name: first raw value and texts.
  std::map<std::string, Readout, std::less<>> tables_;
};

// "11 03": a type code as the messages carry it.
std::string effectTypeText(std::uint16_t code);

}  // namespace gsod
