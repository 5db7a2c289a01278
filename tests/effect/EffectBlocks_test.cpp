// The blocks of the combined types: a group of several blocks' rows is
// shown as one box per block under the block's name; any other group
// keeps the description's own grouping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"

namespace gsod {
namespace {

using K = EffectRowKind;

constexpr EffectDataRow param(int offset, const char* caption) {
  return {K::Param, offset, caption, 0, 127, 0, "number", 0, false};
}
constexpr EffectDataRow group(const char* name) { return {K::Group, 0, name, 0, 0, 0, "", 0, false}; }

const EffectDataRow kRows[] = {
    {K::Common, 0x17, "Send", 0, 127, 40, "number", 0, false},
    {K::Block, 0, "Compressor", 0, 0, 0, "Cmp", 0, false},
    {K::Block, 0, "Overdrive", 0, 0, 0, "OD", 0, false},
    {K::Block, 0, "Delay", 0, 0, 0, "Dly", 0, false},
    {K::Type, 0x7E10, "Chain", 0, 0, 0, "", 0, false},
    group("Comp/OD"),
    param(0x03, "Cmp Atck"),
    param(0x04, "Cmp Sus"),
    param(0x05, "+OD Drive"),  // a control marker before the prefix
    param(0x06, "OD Sw"),
    param(0x07, "Tone"),       // of no block: stays with the rows before it
    group("Drive 2"),
    param(0x08, "#OD Level"),
    group("Echo"),
    param(0x09, "Dly Time"),
    param(0x0A, "Feedback"),
    group("Effect"),
    param(0x0B, "OD1 Sel"),    // "OD1" is not "OD"
    param(0x0C, "Level"),
    {K::Show, 0x17, "", 0, 0, 0, "", 0, false},
};

struct Box {
  std::string name;
  std::vector<std::uint8_t> offsets;
  bool isBlock;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  out << b.name << (b.isBlock ? " (block):" : ":");
  for (std::uint8_t o : b.offsets) out << ' ' << int(o);
  return out;
}

TEST(EffectBlocks, GroupsSplitAndNamedByTheirRowsBlocks) {
  const EffectCatalog catalog(kRows);
  const EffectType& type = *catalog.find(0x7E10);
  std::vector<Box> boxes;
  for (const EffectGroup& g : type.groups) boxes.push_back({g.name, g.offsets, g.isBlock});
  const std::vector<Box> expected{
      {"Compressor", {0x03, 0x04}, true},
      {"Overdrive", {0x05, 0x06, 0x07}, true},
      {"Overdrive", {0x08}, true},
      {"Echo", {0x09, 0x0A}, false},  // one block's rows among others: a type of its own
      {"Effect", {0x0B, 0x0C, 0x17}, false},
  };
  EXPECT_EQ(boxes, expected);
  // The rows keep their order.
  EXPECT_EQ(catalog.shownOffsets(type),
            (std::vector<std::uint8_t>{0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x17}));
}

// The description's own blocks: a combined type's box holds one block's
// rows, a single type's page stays one box.
TEST(EffectBlocks, BuiltInTypesGroupByBlock) {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const struct {
    std::uint16_t code;
    std::vector<std::string> boxes;
  } cases[] = {
      {0x0400, {"Compressor", "Overdrive", "Chorus/Flanger", "Delay", "Effect"}},  // GTR Multi 1
      {0x0300, {"Overdrive", "Equalizer", "Rotary", "Effect"}},                    // Rotary Multi
      // The ring modulator's captions are names of ours, not a block's: one box with the EQ.
      {0x0500, {"Ring Mod/EQ", "Pitch Shifter", "Phaser", "Delay", "Effect"}},
      {0x0151, {"Mod Delay"}},
      {0x0141, {"Tremolo Chorus"}},
  };
  for (const auto& c : cases) {
    const EffectType& type = *catalog.find(c.code);
    std::vector<std::string> names;
    for (const EffectGroup& g : type.groups) names.push_back(g.name);
    EXPECT_EQ(names, c.boxes) << type.name;
  }
  for (const EffectType& type : catalog.types())
    for (const EffectGroup& g : type.groups) {
      if (!g.isBlock) continue;
      for (std::uint8_t offset : g.offsets) {
        const EffectBlock* block = catalog.blockOf(catalog.param(type, offset)->caption);
        if (block) {
          EXPECT_EQ(block->name, g.name) << type.name << " " << catalog.param(type, offset)->caption;
        }
      }
    }
}

// The signal flow and the page agree: a box of a block's rows lies in a
// stage of that block; the output holds the sends shown and carries the
// marks of the control sources that move its rows.
TEST(EffectBlocks, FlowStagesHoldTheirBlocksBoxes) {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  for (const EffectType& type : catalog.types()) {
    SCOPED_TRACE(type.name);
    for (const EffectGroup& g : type.groups) {
      if (!g.isBlock) continue;
      const bool inAStage = std::any_of(type.flow.stages.begin(), type.flow.stages.end(), [&](const FlowStage& s) {
        return s.name == g.name &&
               std::all_of(g.offsets.begin(), g.offsets.end(), [&](std::uint8_t o) { return s.holds(o); });
      });
      EXPECT_TRUE(inAStage) << g.name;
    }
    for (std::uint8_t offset : catalog.shownOffsets(type)) {
      if (!catalog.isCommon(offset)) continue;
      EXPECT_NE(std::find(type.flow.output.begin(), type.flow.output.end(), offset), type.flow.output.end())
          << int(offset);
    }
  }
  const struct {
    std::uint16_t code;
    std::vector<std::string> stages;
    bool control1, control2;  // of the output
  } cases[] = {
      {0x0400, {"Compressor", "Overdrive", "Chorus/Flanger", "Delay"}, false, false},  // GTR Multi 1
      {0x0500, {"Ring Modulator", "Equalizer", "Pitch Shifter", "Phaser", "Delay"}, false, false},
      {0x0100, {"Equalizer"}, true, false},  // Stereo-EQ: Level moved by source 1
      {0x0171, {"3D Panner"}, false, true},  // 3D Manual: Level moved by source 2
      {0x0000, {}, false, false},            // Thru: the input straight to the output
  };
  for (const auto& c : cases) {
    const EffectType& type = *catalog.find(c.code);
    std::vector<std::string> names;
    for (const FlowStage& s : type.flow.stages) names.push_back(s.name);
    EXPECT_EQ(names, c.stages) << type.name;
    EXPECT_EQ(type.flow.outputControl1, c.control1) << type.name;
    EXPECT_EQ(type.flow.outputControl2, c.control2) << type.name;
  }
}

}  // namespace
}  // namespace gsod
