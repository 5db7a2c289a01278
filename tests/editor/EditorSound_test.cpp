// The effect's life in the engine: start-up with a session, send-all,
// opening a patch, undo/redo and A/B, as exact bytes and times on the
// recording port.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
namespace P = od;

constexpr const char* kReset = "F0 41 10 42 12 40 00 7F 00 41 F7";
constexpr const char* kType = "F0 41 10 42 12 40 03 00 11 03 29 F7";
constexpr const char* kAssignOn = "F0 41 10 42 12 40 41 22 01 5C F7";
constexpr const char* kAssignOff = "F0 41 10 42 12 40 41 22 00 5D F7";
constexpr const char* kDrive48 = "F0 41 10 42 12 40 03 04 30 09 F7";
constexpr const char* kDrive49 = "F0 41 10 42 12 40 03 04 31 08 F7";
constexpr const char* kDrive50 = "F0 41 10 42 12 40 03 04 32 07 F7";
constexpr const char* kDrive51 = "F0 41 10 42 12 40 03 04 33 06 F7";
constexpr const char* kDrive60 = "F0 41 10 42 12 40 03 04 3C 7D F7";
constexpr const char* kDrive80 = "F0 41 10 42 12 40 03 04 50 69 F7";
constexpr const char* kOd2Pan64 = "F0 41 10 42 12 40 03 14 40 69 F7";
constexpr const char* kOd1Level10 = "F0 41 10 42 12 40 03 13 0A 20 F7";
constexpr const char* kOd1Level96 = "F0 41 10 42 12 40 03 13 60 4A F7";

struct Observer : EditorObserver {
  std::vector<std::string> messages;
  int soundChanges = 0;
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void soundChanged() override { ++soundChanges; }
};

struct EditorSound : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  Observer observer;
  std::int64_t t0Ms = 0;

  EditorSound() { editor.setObserver(&observer); }
  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  void start(const SessionSettings& session = SessionSettings{}) {
    editor.startUp(EditorSettings{}, "", std::nullopt, session);
    run();
    mark();
  }
  // Later wires are read from here on.
  void mark() {
    svc.clearLog();
    observer.soundChanges = 0;
    t0Ms = clock.ms();
  }
  V wire() const {
    V out;
    for (const auto& c : svc.calls())
      if (c.op == RecordingOutService::Op::Long || c.op == RecordingOutService::Op::Short)
        out.push_back("+" + std::to_string(c.atUs / 1000 - t0Ms) + " " + test::hex(c.bytes));
    return out;
  }
  static std::string at(int ms, const char* bytes) {
    return "+" + std::to_string(ms) + " " + bytes;
  }
};

TEST_F(EditorSound, StartUpWithTheInitialSessionIsTheOldStartUp) {
  editor.startUp(EditorSettings{}, "", std::nullopt, SessionSettings{});
  run();
  EXPECT_EQ(test::schedule(svc), (V{"t=0 open 0", std::string("t=0 long ") + kReset,
                                   std::string("t=100 long ") + kType}));
}

TEST_F(EditorSound, StartUpSendsTheSavedValuesAfterTheTypeInAddressOrder) {
  SessionSettings session;
  session.sound.setValue(P::Od2Pan, 64);  // slider 11, address 14
  session.sound.setValue(P::Od1Drive, 80);  // slider 2, address 04
  session.sound.setAssigned(od::kPart1, true);
  session.otherSlot.setValue(P::Level, 1);
  session.slotBActive = true;
  editor.startUp(EditorSettings{}, "", std::nullopt, session);
  run();
  EXPECT_EQ(test::schedule(svc),
            (V{"t=0 open 0", std::string("t=0 long ") + kReset,
               std::string("t=100 long ") + kType, std::string("t=500 long ") + kDrive80,
               std::string("t=800 long ") + kOd2Pan64, std::string("t=900 long ") + kAssignOn}));
  EXPECT_EQ(editor.sound(), session.sound);
  EXPECT_EQ(editor.otherSlot(), session.otherSlot);
  EXPECT_TRUE(editor.slotBActive());
  EXPECT_FALSE(editor.history().canUndo()) << "a restored session is no step";
}

TEST_F(EditorSound, SendAllSendsTypeAllSixteenInAddressOrderAssignAndTone) {
  start();
  editor.setAssigned(true);
  run();
  mark();
  editor.sendAll();
  run();
  EXPECT_EQ(wire(), (V{at(0, kType),
                       at(400, "F0 41 10 42 12 40 03 03 00 3A F7"),
                       at(700, kDrive48),
                       at(1000, "F0 41 10 42 12 40 03 05 01 37 F7"),
                       at(1300, "F0 41 10 42 12 40 03 06 01 36 F7"),
                       at(1600, "F0 41 10 42 12 40 03 08 01 34 F7"),
                       at(1900, "F0 41 10 42 12 40 03 09 4C 68 F7"),
                       at(2200, "F0 41 10 42 12 40 03 0A 03 30 F7"),
                       at(2500, "F0 41 10 42 12 40 03 0B 01 31 F7"),
                       at(2800, "F0 41 10 42 12 40 03 12 00 2B F7"),
                       at(3100, kOd1Level96),
                       at(3400, "F0 41 10 42 12 40 03 14 7F 2A F7"),
                       at(3700, "F0 41 10 42 12 40 03 15 54 54 F7"),
                       at(4000, "F0 41 10 42 12 40 03 16 7F 28 F7"),
                       at(4300, "F0 41 10 42 12 40 03 17 28 7E F7"),
                       at(4600, "F0 41 10 42 12 40 03 18 00 25 F7"),
                       at(4900, "F0 41 10 42 12 40 03 19 00 24 F7"),
                       at(5000, kAssignOn),
                       at(5100, "B0 0A 40"), at(5100, "B0 20 04"), at(5100, "B0 00 00"),
                       at(5100, "C0 00")}));
  EXPECT_FALSE(editor.history().canRedo());
  EXPECT_EQ(editor.history().undoCount(), 1u) << "send-all changes nothing to undo";
}

// The module holds the type already: no type message, only what the file
// changes, each keeping its distance from the one before.
TEST_F(EditorSound, OpeningAFileOfTheTypeShownSendsOnlyWhatDiffers) {
  start();
  editor.setParameter(P::Od1Drive, 80);
  editor.setAssigned(true);
  run();
  mark();
  PatchContent file;
  file.typePresent = true;
  file.assignPresent.set(od::kPart1, true);
  file.sound.setValue(P::Od1Level, 10);  // drive stays at its default 48
  editor.applyPatch(file);
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive48), at(600, kOd1Level10), at(700, kAssignOff)}));
  EXPECT_EQ(editor.sound(), file.sound);
}

TEST_F(EditorSound, OpeningAFileWithoutTheTypeSendsOnlyWhatItChanges) {
  start();
  editor.setParameter(P::Od1Level, 10);
  run();
  mark();
  PatchContent file;
  file.present[P::Od1Drive] = true;
  file.sound.setValue(P::Od1Drive, 60);
  editor.applyPatch(file);
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive60)}));
  EXPECT_EQ(editor.sound().value(P::Od1Level), 10) << "what the file leaves out stays";
  editor.undo();
  run();
  EXPECT_EQ(editor.sound().value(P::Od1Drive), 48);
  EXPECT_EQ(wire().back(), at(600, kDrive48));
}

// A drive block still waiting when another type goes out must not take
// the file's value at that address: the type would then reset it on the
// module.
TEST_F(EditorSound, AValueAfterTheTypeNeverMergesIntoABlockQueuedBeforeIt) {
  start();
  editor.setParameter(P::Od1Drive, 60);
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  constexpr std::uint16_t kHexaChorus = 0x0140;
  constexpr std::uint8_t kHexaRate = 0x04;  // at OD1/OD2's drive
  PatchContent file;
  file.typePresent = true;
  file.sound = EffectSound::initial(*catalog.find(kHexaChorus), catalog);
  file.sound.setValue(kHexaRate, 80);
  editor.applyPatch(file);
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive60), at(400, "F0 41 10 42 12 40 03 00 01 40 7C F7"),
                       at(800, kDrive80)}));
}

TEST_F(EditorSound, ThreeChangesThenTwoUndosPutTheEarlierValuesOnTheWire) {
  start();
  editor.setParameter(P::Od1Drive, 49);
  run();
  editor.setParameter(P::Od1Drive, 50);
  run();
  editor.setParameter(P::Od1Level, 10);
  run();
  mark();
  EXPECT_TRUE(editor.undo());
  EXPECT_TRUE(editor.undo());
  run();
  EXPECT_EQ(wire(), (V{at(300, kOd1Level96), at(600, kDrive49)}));
  EXPECT_EQ(editor.sound().value(P::Od1Drive), 49);
  EXPECT_EQ(observer.soundChanges, 2);
  mark();
  EXPECT_TRUE(editor.redo());
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive50)}));
  EXPECT_TRUE(editor.history().canRedo());
  editor.setAssigned(true);
  EXPECT_FALSE(editor.history().canRedo()) << "a new edit drops what was undone";
}

TEST_F(EditorSound, ADragIsOneStepAndItsUndoMergesLikeTheDrag) {
  start();
  editor.beginGesture();
  editor.setParameter(P::Od1Drive, 49);
  editor.setParameter(P::Od1Drive, 50);
  run();
  editor.setParameter(P::Od1Drive, 51);
  editor.endGesture();
  run();
  EXPECT_EQ(editor.history().undoCount(), 1u);
  mark();
  // Undo at once after another step: the waiting block takes the value.
  editor.setParameter(P::Od1Drive, 60);
  editor.undo();
  editor.undo();
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive48)}));
  EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(EditorSound, ADragBackToItsStartIsNoStep) {
  start();
  editor.setParameter(P::Od1Level, 10);
  editor.beginGesture();
  editor.setParameter(P::Od1Drive, 49);
  editor.setParameter(P::Od1Drive, 48);
  editor.endGesture();
  EXPECT_EQ(editor.history().undoCount(), 1u);
  // Separate presses of the same slider stay separate steps.
  editor.setParameter(P::Od1Drive, 49);
  editor.setParameter(P::Od1Drive, 50);
  EXPECT_EQ(editor.history().undoCount(), 3u);
}

TEST_F(EditorSound, ABSwitchSendsOnlyTheDifferencesAndUndoesAsAStep) {
  start();
  editor.switchSlot();
  run();
  EXPECT_TRUE(wire().empty()) << "both slots start equal";
  EXPECT_TRUE(editor.slotBActive());
  editor.setParameter(P::Od1Drive, 60);  // B
  run();
  mark();
  editor.switchSlot();  // to A
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive48)}));
  EXPECT_FALSE(editor.slotBActive());
  editor.setParameter(P::Od1Level, 10);  // A
  run();
  mark();
  editor.switchSlot();  // to B
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive60), at(600, kOd1Level96)}));
  EXPECT_EQ(editor.otherSlot().value(P::Od1Level), 10);
  mark();
  editor.undo();  // back to A
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive48), at(600, kOd1Level10)}));
  EXPECT_FALSE(editor.slotBActive());
}

// The copy changes only the slot that is not shown: nothing goes out
// then, and a later switch finds the module already holding that sound.
TEST_F(EditorSound, ABCopySendsNothingAndUndoRestoresTheOtherSlot) {
  start();
  editor.setParameter(P::Od1Drive, 60);  // A
  editor.switchSlot();                   // to B, a copy of A
  editor.setParameter(P::Od1Level, 10);  // B
  run();
  const EffectSound shownB = editor.sound();
  const EffectSound keptA = editor.otherSlot();
  mark();
  editor.copySlotToOther();
  run();
  EXPECT_TRUE(wire().empty());
  EXPECT_EQ(observer.soundChanges, 1) << "the view learns that undo can run";
  EXPECT_EQ(editor.sound(), shownB);
  EXPECT_EQ(editor.otherSlot(), shownB);
  EXPECT_TRUE(editor.slotBActive());
  const std::size_t steps = editor.history().undoCount();
  editor.copySlotToOther();
  EXPECT_EQ(editor.history().undoCount(), steps) << "equal slots: no step";

  editor.undo();
  run();
  EXPECT_TRUE(wire().empty());
  EXPECT_EQ(editor.otherSlot(), keptA);
  editor.redo();
  EXPECT_EQ(editor.otherSlot(), shownB);
  editor.switchSlot();  // to A, which holds B's sound now
  run();
  EXPECT_TRUE(wire().empty()) << "the module holds that sound already";
  EXPECT_FALSE(editor.slotBActive());
  EXPECT_EQ(editor.sound(), shownB);

  mark();
  editor.undo();        // the switch
  editor.undo();        // the copy
  editor.switchSlot();  // to A as it was before the copy
  run();
  EXPECT_EQ(wire(), (V{at(300, kOd1Level96)}));
  EXPECT_EQ(editor.sound(), keptA);
}

// B never used is A's sound: the first switch fills it with A's and
// changes nothing on the module (the assigned parts stay assigned); its
// undo leaves B unused again, and later switches swap as ever.
TEST_F(EditorSound, ABFirstSwitchCopiesAIntoAnUnusedB) {
  start();
  editor.setParameter(P::Od1Drive, 60);
  editor.setPartAssigned(GsPart(1), true);
  editor.setPartAssigned(GsPart(5), true);
  run();
  EXPECT_FALSE(editor.otherSlotUsed());
  EXPECT_EQ(editor.otherSlot(), editor.sound()) << "an unused B follows A";
  const EffectSound a = editor.sound();
  mark();
  editor.switchSlot();
  run();
  EXPECT_TRUE(wire().empty()) << "nothing switched off";
  EXPECT_TRUE(editor.slotBActive());
  EXPECT_TRUE(editor.otherSlotUsed());
  EXPECT_EQ(editor.sound(), a);
  EXPECT_EQ(editor.otherSlot(), a);

  editor.undo();
  EXPECT_FALSE(editor.slotBActive());
  EXPECT_FALSE(editor.otherSlotUsed()) << "undo leaves B unused";
  editor.setParameter(P::Od1Level, 10);  // A again, B follows
  EXPECT_EQ(editor.otherSlot(), editor.sound());
  editor.switchSlot();
  editor.setParameter(P::Od1Drive, 48);  // B
  run();
  mark();
  editor.switchSlot();  // back to A
  run();
  EXPECT_EQ(wire(), (V{at(300, kDrive60)}));
  EXPECT_EQ(editor.sound().value(P::Od1Level), 10);
}

// A restored session keeps whether B was used.
TEST_F(EditorSound, ABRestoredSessionKeepsWhetherBWasUsed) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used);
    SessionSettings session;
    session.sound.setValue(P::Od1Drive, 60);
    session.otherSlotUsed = used;
    Editor restored{svc, clock.fn()};
    restored.startUp(EditorSettings{}, "", std::nullopt, session);
    EXPECT_EQ(restored.otherSlotUsed(), used);
    EXPECT_EQ(restored.otherSlot().value(P::Od1Drive), used ? 48 : 60);
    SessionSettings stored;
    restored.storeSession(stored);
    EXPECT_EQ(stored.otherSlotUsed, used);
  }
}

TEST_F(EditorSound, ShortcutKeysPlayNothing) {
  start();
  constexpr int kS = 0x53, kCtrl = 0x01000021;
  editor.keyDown(kCtrl, false, true);
  editor.keyDown(kS, false, true);
  editor.keyUp(kS, false);
  editor.keyUp(kCtrl, false);
  run();
  EXPECT_TRUE(wire().empty());
  editor.keyDown(kS, false, false);
  editor.keyUp(kS, false);
  run();
  EXPECT_EQ(wire().size(), 6u) << "tone, note on, and the held key's one note off";
}

}  // namespace
}  // namespace gsod
