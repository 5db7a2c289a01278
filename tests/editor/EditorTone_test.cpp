// The tone of part 1 and the play keys: the whole selection goes out back
// to back on every change, and a play key sends it before its note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EditorFixture.h"

namespace gsod {
namespace {

using EditorTone = test::EditorFixture;
using V = std::vector<std::string>;

TEST_F(EditorTone, ProgramChangeNamesTheToneAndSendsTheWholeSelection) {
  startAndSettle();
  editor.setProgram(2);
  EXPECT_EQ(editor.toneName(), "Piano 2");
  EXPECT_EQ(observer.toneChanges, 1);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 01"}));
  EXPECT_EQ(sched().front().substr(0, 6), "t=200 ") << "back to back, no wait";
  EXPECT_EQ(sched().back().substr(0, 6), "t=200 ");
}

TEST_F(EditorTone, MapAndBankPickTheColumn) {
  startAndSettle();
  editor.setToneMap(1);  // SC-55
  editor.setBank(8);
  EXPECT_EQ(editor.toneName(), "Piano 1w");
  settle();
  editor.setSourcePan(0);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 00", "B0 20 01", "B0 00 08", "C0 00"}));
  EXPECT_EQ(editor.toneName(), "Piano 1w");
}

TEST_F(EditorTone, UnnamedEntryHasAnEmptyNameButStillSends) {
  startAndSettle();
  editor.setBank(1);
  EXPECT_EQ(editor.toneName(), "UprightPiano");
  editor.setToneMap(2);  // SC-88
  EXPECT_EQ(editor.toneName(), "");
  run();
  EXPECT_EQ(test::wire(svc).size(), 8u);
}

TEST_F(EditorTone, SavedMapZeroNamesColumnZeroAndSendsZero) {
  EditorSettings saved;
  saved.toneMap = 0;
  startAndSettle(saved);
  editor.setProgram(25);
  EXPECT_EQ(editor.toneName(), "Nylon-str.Gt.");
  settle();
  editor.setSourcePan(65);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 41", "B0 20 00", "B0 00 00", "C0 18"}));
}

TEST_F(EditorTone, NameKeepsItsAmpersand) {
  startAndSettle();
  editor.setProgram(88);
  EXPECT_EQ(editor.toneName(), "Bass& Lead");
}

// ---- play keys ----

// Key codes as the window passes them on (Qt's values; letters are ASCII).
constexpr int kShiftKey = 0x01000020;
constexpr int kLeftKey = 0x01000012;

struct Key {
  enum { Down, Up, RepeatDown, RepeatUp } kind;
  int code;
};

void send(Editor& editor, const Key& k) {
  const bool repeat = k.kind == Key::RepeatDown || k.kind == Key::RepeatUp;
  if (k.kind == Key::Down || k.kind == Key::RepeatDown) editor.keyDown(k.code, repeat);
  else editor.keyUp(k.code, repeat);
}

TEST_F(EditorTone, PlayKeySequencesSendTheExpectedBytes) {
  const V sel{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 00"};
  auto with = [&](V head, V tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const struct {
    const char* what;
    std::vector<Key> keys;
    V wire;
  } cases[] = {
      {"press and release A", {{Key::Down, 'A'}, {Key::Up, 'A'}},
       with(sel, {"90 30 64", "80 30 7F"})},
      {"auto-repeat sends nothing more",
       {{Key::Down, 'A'}, {Key::RepeatUp, 'A'}, {Key::RepeatDown, 'A'}, {Key::RepeatUp, 'A'},
        {Key::RepeatDown, 'A'}, {Key::Up, 'A'}},
       with(sel, {"90 30 64", "80 30 7F"})},
      {"two keys held, first released",
       {{Key::Down, 'A'}, {Key::Down, 'K'}, {Key::Up, 'A'}, {Key::RepeatDown, 'K'},
        {Key::Up, 'K'}},
       with(with(sel, {"90 30 64"}),
            with(sel, {"90 3C 64", "80 30 7F", "80 3C 7F"}))},
      // Keys that move sliders while a note sounds leave it sounding.
      {"other key alone ends nothing", {{Key::Up, kShiftKey}}, {}},
      {"other key while W is held ends nothing, W's release ends it once",
       {{Key::Down, 'W'}, {Key::Down, kLeftKey}, {Key::Up, kLeftKey}, {Key::Up, kShiftKey}, {Key::Up, 'W'}},
       with(sel, {"90 31 64", "80 31 7F"})},
      {"a release without its press ends nothing", {{Key::Up, 'S'}}, {}},
  };
  for (const auto& c : cases) {
    startAndSettle();
    for (const Key& k : c.keys) send(editor, k);
    run();
    EXPECT_EQ(test::wire(svc), c.wire) << c.what;
  }
}

TEST_F(EditorTone, ReleasingHeldKeysEndsTheirNotes) {
  startAndSettle();
  editor.keyDown('A', false);
  editor.keyDown('D', false);
  settle();
  editor.releaseHeldKeys();
  run();
  EXPECT_EQ(test::wire(svc), (V{"80 30 7F", "80 34 7F"}));
  svc.clearLog();
  editor.keyDown('A', false);  // a new press starts again
  run();
  EXPECT_EQ(test::wire(svc).back(), "90 30 64");
}

}  // namespace
}  // namespace gsod
