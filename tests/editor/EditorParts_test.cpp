// The effect on any part: the toggle follows the selected part, the tone
// and play keys go to its channel, shutdown clears every assigned part,
// and undo, A/B and send-all carry the set of parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/EditorFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using EditorParts = test::EditorFixture;
using V = std::vector<std::string>;

constexpr const char* kPart3On = "F0 41 10 42 12 40 43 22 01 5A F7";
constexpr const char* kPart3Off = "F0 41 10 42 12 40 43 22 00 5B F7";
constexpr const char* kPart10On = "F0 41 10 42 12 40 40 22 01 5D F7";
constexpr const char* kPart10Off = "F0 41 10 42 12 40 40 22 00 5E F7";
constexpr const char* kPart1Off = "F0 41 10 42 12 40 41 22 00 5D F7";

V wireNow(test::EditorFixture& f) {
  f.run();
  V out = test::wire(f.svc);
  f.svc.clearLog();
  return out;
}

TEST_F(EditorParts, TheToggleToneAndKeysFollowTheSelectedPart) {
  startAndSettle();
  editor.selectPart(GsPart(3));
  EXPECT_EQ(wireNow(*this), V{}) << "choosing a part sends nothing";
  editor.setAssigned(true);
  EXPECT_EQ(wireNow(*this), V{kPart3On});
  EXPECT_TRUE(editor.sound().assigned(GsPart(3)));
  EXPECT_FALSE(editor.sound().assigned(od::kPart1));

  editor.setProgram(30);
  editor.keyDown('A', false);
  editor.keyUp('A', false);
  EXPECT_EQ(wireNow(*this), (V{"B2 0A 40", "B2 20 04", "B2 00 00", "C2 1D", "B2 0A 40", "B2 20 04",
                               "B2 00 00", "C2 1D", "92 30 64", "82 30 7F"}));

  // Each part keeps its own tone.
  editor.selectPart(GsPart(1));
  EXPECT_EQ(editor.tone().program, 1);
  editor.selectPart(GsPart(3));
  EXPECT_EQ(editor.tone().program, 30);
}

TEST_F(EditorParts, ChangingPartEndsHeldNotesOnTheirOwnChannel) {
  startAndSettle();
  editor.keyDown('A', false);
  settle();
  editor.selectPart(GsPart(10));
  EXPECT_EQ(wireNow(*this), V{"80 30 7F"});
  editor.keyUp('A', false);
  editor.keyDown('A', false);
  const V wire = wireNow(*this);
  EXPECT_EQ(wire.back(), "99 30 64") << "the drum part plays on channel 10";
}

// The drum channel is silenced as it always was, and the channel the keys
// played on too; the new module gets the part's tone and every assign.
TEST_F(EditorParts, ASwitchSilencesThePartsChannelAndBringsItsStateAlong) {
  startAndSettle();
  editor.selectPart(GsPart(3));
  editor.setAssigned(true);
  editor.keyDown('A', false);
  settle();
  editor.switchDevice(ListPosition{1});
  const V wire = wireNow(*this);
  ASSERT_GE(wire.size(), 3u);
  EXPECT_EQ((V{wire[0], wire[1], wire[2]}), (V{"82 30 7F", "B9 78 00", "B2 78 00"}));
  const auto has = [&wire](const std::string& m) {
    return std::find(wire.begin(), wire.end(), m) != wire.end();
  };
  EXPECT_TRUE(has(kPart1Off)) << "part 1's assign goes out either way";
  EXPECT_TRUE(has(kPart3On));
  EXPECT_TRUE(has("C2 00")) << "the tone goes to part 3's channel";
  EXPECT_FALSE(has("C0 00"));
}

TEST_F(EditorParts, SeveralPartsShareTheEffectAndShutdownClearsThemAll) {
  startAndSettle();
  editor.setPartAssigned(GsPart(10), true);
  editor.setPartAssigned(GsPart(3), true);
  EXPECT_EQ(wireNow(*this), (V{kPart10On, kPart3On}));
  EXPECT_EQ(editor.sound().parts(), PartSet::of({3, 10}));

  editor.shutDown({});
  // Part 1's assign goes off as it always has, then the parts that had it.
  EXPECT_EQ(wireNow(*this), (V{kPart1Off, kPart3Off, kPart10Off}));
}

TEST_F(EditorParts, UndoAbAndSendAllCarryTheParts) {
  startAndSettle();
  editor.setPartAssigned(GsPart(3), true);
  editor.setAssigned(true);
  settle();
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(wireNow(*this), V{kPart1Off});
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(wireNow(*this), V{kPart3Off});
  ASSERT_TRUE(editor.redo());
  EXPECT_EQ(wireNow(*this), V{kPart3On});

  // B starts as a copy of A: the first switch changes no part; B
  // without part 3 takes it off when shown, and A puts it back.
  editor.switchSlot();
  EXPECT_EQ(wireNow(*this), V{});
  editor.setPartAssigned(GsPart(3), false);
  EXPECT_EQ(wireNow(*this), V{kPart3Off});
  editor.switchSlot();
  EXPECT_EQ(wireNow(*this), V{kPart3On});
  editor.switchSlot();
  EXPECT_EQ(wireNow(*this), V{kPart3Off});
  editor.switchSlot();
  EXPECT_EQ(wireNow(*this), V{kPart3On});

  // Send-all: part 1's assign either way, then every other assigned part.
  editor.sendAll();
  const V all = wireNow(*this);
  const V tail(all.end() - 6, all.end());
  EXPECT_EQ(tail, (V{kPart1Off, kPart3On, "B0 0A 40", "B0 20 04", "B0 00 00", "C0 00"}));
}

TEST_F(EditorParts, AFileAssignsPartsAsTheModuleWould) {
  startAndSettle();
  PatchContent content;
  content.sound.setAssigned(GsPart(10), true);
  content.assignPresent.set(GsPart(10), true);
  editor.applyPatch(content);
  EXPECT_EQ(wireNow(*this), V{kPart10On});
  EXPECT_TRUE(editor.sound().assigned(GsPart(10)));
}

}  // namespace
}  // namespace gsod
