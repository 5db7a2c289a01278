// What arrives at the input and is no effect message: passed on to the
// output at once (moved to the selected part's channel), or taken by a
// slider that learned its controller.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
using test::hexBytes;

constexpr std::int64_t kUsPerMs = 1000;

struct EditorThruLearn : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out"}}};
  Editor editor{svc, clock.fn()};

  EditorThruLearn() {
    editor.input().setService(&in);
    editor.input().choose("Keys:out");
    editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    run();
    clearWire();
  }

  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  void arrive(std::string_view hex) {
    ASSERT_TRUE(in.inject(hexBytes(hex)));
    editor.input().receive();
  }
  // The wire since the last clearLog, in ms from then.
  V wire() const { return test::wireSince(svc, sinceMs); }
  void clearWire() {
    svc.clearLog();
    sinceMs = clock.ms();
  }
  std::int64_t sinceMs = 0;
};

TEST_F(EditorThruLearn, KeyboardReachesThePartAtOnceEvenWhileAnEffectMessageWaits) {
  editor.selectPart(GsPart(3));
  editor.setParameter(od::Level, 10);  // classic pacing: 300 ms before it goes
  test::runQueueFor(editor.queue(), clock, 10);
  arrive("90 3C 64");
  arrive("E0 00 50");
  clock.nowUs += 5 * kUsPerMs;
  editor.selectPart(GsPart(5));
  arrive("80 3C 40");  // its note began on part 3, and ends there
  run();
  EXPECT_EQ(wire(), (V{"+10 92 3C 64", "+10 E2 00 50", "+15 82 3C 40",
                       "+300 F0 41 10 42 12 40 03 16 0A 1D F7"}));
}

TEST_F(EditorThruLearn, ThruOffPassesNothingAndSwitchingTheInputEndsItsNotes) {
  arrive("90 3C 64");
  editor.input().choose("");
  run();
  EXPECT_EQ(wire(), (V{"+0 90 3C 64", "+0 80 3C 7F", "+0 B0 7B 00"}));
  clearWire();
  editor.input().choose("Keys:out");
  editor.input().setThruMode(ThruMode::Off);
  run();
  arrive("90 3C 64");
  run();
  EXPECT_TRUE(wire().empty());
}

TEST_F(EditorThruLearn, LearnedKnobDrivesItsSliderAsOneStepAndGoesNoFurther) {
  editor.setPacing(PacingProfile::module());
  editor.input().startLearning(od::Od1Drive);
  EXPECT_TRUE(editor.input().learning(od::Od1Drive));
  arrive("B0 4A 00");  // CC 74 on channel 1 is taught
  ASSERT_TRUE(editor.input().controllerFor(od::Od1Drive));
  EXPECT_EQ(editor.input().controllerFor(od::Od1Drive)->controller, 74);
  EXPECT_FALSE(editor.input().learning(od::Od1Drive));
  const std::size_t steps = editor.history().undoCount();
  for (int v = 0; v <= 127; v += 8) {
    in.inject(std::vector<std::uint8_t>{0xB0, 0x4A, static_cast<std::uint8_t>(v)});
    editor.input().receive();
    test::runQueueFor(editor.queue(), clock, 10);
  }
  arrive("B0 4A 7F");
  run();
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 127);
  EXPECT_EQ(editor.history().undoCount(), steps + 1) << "a sweep is one step";
  const V sent = wire();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find("F0 41 10 42 12 40 03 04 7F 3A F7"), std::string::npos)
      << "the wire ends at the sweep's last value";
  for (const std::string& line : sent)
    EXPECT_EQ(line.find(" B0 4A"), std::string::npos) << "a taught knob is not passed on";

  editor.input().forgetController(od::Od1Drive);
  EXPECT_FALSE(editor.input().controllerFor(od::Od1Drive));
  clearWire();
  arrive("B0 4A 10");
  run();
  EXPECT_EQ(wire(), (V{"+0 B0 4A 10"})) << "forgotten, it is a controller for the part again";
}

}  // namespace
}  // namespace gsod
