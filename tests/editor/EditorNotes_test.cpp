// What the engine tells the status line besides the connection's state:
// typed values it refuses and why, drops and losses at the input, a port
// chosen, and MIDI learn's wait (which runs out after 30 s).
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/EditorFixture.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;

struct EditorNotes : test::EditorFixture {
  // A small input queue, so a flood overflows it.
  static constexpr std::size_t kQueueBytes = 16;
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out"}, .queueBytes = kQueueBytes}};

  void SetUp() override {
    editor.input().setService(&in);
    editor.input().choose("Keys:out");
    startAndSettle(EditorSettings{.deviceName = "Synth A"});
  }
  void arrive(std::string_view hex) {
    ASSERT_TRUE(in.inject(test::hexBytes(hex)));
    editor.input().receive();
  }
  // The slider waiting for its knob, as the view asks.
  bool learning() const { return editor.input().learningSlider().has_value(); }
};

// A typed value is applied as its control would apply it, or refused
// with the reason, sending nothing.
TEST_F(EditorNotes, TypedValuesAreTakenOrRefusedWithTheReason) {
  using Type = bool (Editor::*)(std::string_view);
  const auto parameter = [](std::uint8_t offset) {
    return [offset](Editor& e, std::string_view text) { return e.typeParameter(offset, text); };
  };
  const auto as = [](Type type) { return [type](Editor& e, std::string_view text) { return (e.*type)(text); }; };
  const struct {
    const char* text;
    std::function<bool(Editor&, std::string_view)> type;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {"128", as(&Editor::typeProgram), nullptr},
      {"200", as(&Editor::typeProgram), "Program 200 is out of range 1..128"},
      {"0", as(&Editor::typeProgram), "Program 0 is out of range 1..128"},
      {"127", as(&Editor::typeBank), nullptr},
      {"128", as(&Editor::typeBank), "Bank 128 is out of range 0..127"},
      {"60", parameter(od::Od1Drive), nullptr},
      {"200", parameter(od::Od1Drive), "+OD1 Drive 200 is out of range 0..127"},
      {"-1", parameter(od::Od1Drive), "+OD1 Drive -1 is out of range 0..127"},
      {"loud", parameter(od::Od1Drive), "\"loud\" is not a value of +OD1 Drive"},
      {"L20", parameter(od::Od1Pan), nullptr},
      {"L70", parameter(od::Od1Pan), "\"L70\" is not a value of OD1 Pan"},
      {"dist", parameter(od::Od1Select), nullptr},
      {"R63", [](Editor& e, std::string_view t) { return e.typeSourcePan(t); }, nullptr},
      {"99", [](Editor& e, std::string_view t) { return e.typeSourcePan(t); },
       "Source Pan 99 is out of range L64..R63"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    observer.notes.clear();
    settle();
    const bool taken = c.type(editor, c.text);
    run();
    EXPECT_EQ(taken, c.refusal == nullptr);
    EXPECT_EQ(observer.notes, c.refusal ? V{c.refusal} : V{});
    EXPECT_EQ(sched().empty(), c.refusal != nullptr) << "a taken value is sent, a refused one is not";
  }
  EXPECT_EQ(editor.tone().program, 128);
  EXPECT_EQ(editor.tone().bank, 127);
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 60);
  EXPECT_EQ(editor.sound().value(od::Od1Pan), 0x2C);
  EXPECT_EQ(editor.sound().value(od::Od1Select), 1);
  EXPECT_EQ(editor.tone().pan, 127);
}

// What the input could not deliver reaches the status line as well as
// the monitor; a flood's pieces are told as one sum.
TEST_F(EditorNotes, DropsAndLossesAtTheInputAreNoted) {
  arrive("90 3C 64");
  EXPECT_TRUE(observer.notes.empty());
  ASSERT_TRUE(in.inject(test::hexBytes("90 3C 64")));
  // More than the queue holds: this and everything after it until the
  // next take are lost.
  ASSERT_TRUE(in.inject(std::vector<std::uint8_t>(17'000, 0xF8)));
  ASSERT_TRUE(in.inject(std::vector<std::uint8_t>(49, 0xF8)));
  editor.input().receive();
  EXPECT_EQ(observer.notes, (V{"Input too fast: 17,049 bytes lost"}));

  observer.notes.clear();
  arrive("90 3C");  // cut short by the next status byte
  arrive("80 3C 40");
  EXPECT_EQ(observer.notes, (V{"Input dropped, message cut short: 2 bytes"}));
}

TEST_F(EditorNotes, APortChosenIsNoted) {
  editor.switchDevice(ListPosition{1});
  EXPECT_EQ(observer.notes, (V{"MIDI port chosen: Synth B"}));
  run();
}

// A learn waits 30 s for a knob; a knob turned later is no answer, and
// the wait's end is told like its answer is.
TEST_F(EditorNotes, LearningWaitsThirtySecondsForAKnob) {
  EditorInput& input = editor.input();
  input.startLearning(od::Od1Drive);
  EXPECT_EQ(observer.learningChanges, 1);
  ASSERT_TRUE(input.learning(od::Od1Drive));
  EXPECT_EQ(input.learningLeftMs(), 30'000);
  clock.nowUs += 29'999'000;
  input.expireLearning();
  EXPECT_TRUE(learning()) << "not yet";
  EXPECT_EQ(input.learningLeftMs(), 1);
  clock.nowUs += 1'000;
  arrive("B0 4A 10");
  EXPECT_FALSE(learning());
  EXPECT_FALSE(input.controllerFor(od::Od1Drive)) << "too late to be the answer";
  EXPECT_EQ(observer.notes, (V{"No knob moved for +OD1 Drive in 30 s: learning stopped"}));
  EXPECT_EQ(observer.learningChanges, 2);

  observer.notes.clear();
  input.startLearning(od::Level);
  input.cancelLearning();
  EXPECT_FALSE(learning());
  EXPECT_EQ(observer.learningChanges, 4);
  clock.nowUs += 40'000'000;
  input.expireLearning();
  EXPECT_TRUE(observer.notes.empty()) << "a cancelled wait does not run out";

  input.startLearning(od::Level);
  clock.nowUs += 10'000'000;
  arrive("B1 4A 10");
  EXPECT_FALSE(learning());
  EXPECT_EQ(observer.notes, (V{"CC 74 on channel 2 now moves Level"}));
  EXPECT_EQ(observer.learningChanges, 6);
}

}  // namespace
}  // namespace gsod
