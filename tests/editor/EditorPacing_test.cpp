// The three pacings on the engine: the exact bytes and times of start-up,
// a burst of slider changes and a device switch.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;

constexpr const char* kReset = "long F0 41 10 42 12 40 00 7F 00 41 F7";
constexpr const char* kType = "long F0 41 10 42 12 40 03 00 11 03 29 F7";
constexpr const char* kAssignOff = "long F0 41 10 42 12 40 41 22 00 5D F7";

// "+OD1 Drive" (40 03 04) at 1, 3 and 5.
constexpr const char* kDrive1 = "long F0 41 10 42 12 40 03 04 01 38 F7";
constexpr const char* kDrive3 = "long F0 41 10 42 12 40 03 04 03 36 F7";
constexpr const char* kDrive5 = "long F0 41 10 42 12 40 03 04 05 34 F7";

// A custom pacing whose every wait differs from the others, so a wait used
// in the wrong place shows.
constexpr PacingProfile kCustom{11, 13, 10, 20, 500, 17, 19, 23};

struct PacingCase {
  const char* name;
  PacingProfile pacing;
  V startUp;
  V burst;   // values 1..5, one every 15 ms from t=0
  V switchTo1;
};

const PacingCase kCases[] = {
    {"classic", PacingProfile::classic(),
     {"t=0 open 0", "t=0 " + std::string(kReset), "t=100 " + std::string(kType)},
     {"t=300 " + std::string(kDrive5)},
     {"t=0 short B9 78 00", "t=0 close", "t=0 open 1", "t=0 reset", "t=0 " + std::string(kReset),
      "t=1500 " + std::string(kType), "t=1600 " + std::string(kAssignOff), "t=1700 short B0 0A 40",
      "t=1700 short B0 20 04", "t=1700 short B0 00 00", "t=1700 short C0 00"}},
    {"module", PacingProfile::module(),
     {"t=0 open 0", "t=0 " + std::string(kReset), "t=50 " + std::string(kType)},
     // Out at once, then the newest value every 40 ms.
     {"t=0 " + std::string(kDrive1), "t=40 " + std::string(kDrive3),
      "t=80 " + std::string(kDrive5)},
     {"t=0 short B9 78 00", "t=0 close", "t=0 open 1", "t=0 reset", "t=0 " + std::string(kReset),
      "t=50 " + std::string(kType), "t=90 " + std::string(kAssignOff), "t=130 short B0 0A 40",
      "t=130 short B0 20 04", "t=130 short B0 00 00", "t=130 short C0 00"}},
    {"custom", kCustom,
     {"t=0 open 0", "t=0 " + std::string(kReset), "t=13 " + std::string(kType)},
     {"t=10 " + std::string(kDrive1), "t=40 " + std::string(kDrive3),
      "t=70 " + std::string(kDrive5)},
     {"t=0 short B9 78 00", "t=0 close", "t=0 open 1", "t=0 reset", "t=0 " + std::string(kReset),
      "t=59 " + std::string(kType), "t=70 " + std::string(kAssignOff), "t=81 short B0 0A 40",
      "t=81 short B0 20 04", "t=81 short B0 00 00", "t=81 short C0 00"}},
};

class EditorPacing : public ::testing::TestWithParam<PacingCase> {
 protected:
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};

  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  std::int64_t t0Ms = 0;

  // Start-up to the end of its last wait; times count from there.
  void startAndSettle() {
    editor.setPacing(GetParam().pacing);
    editor.startUp(EditorSettings{}, "");
    run();
    svc.clearLog();
    t0Ms = clock.ms();
  }
  V sched() const {
    V out;
    for (const std::string& line : test::schedule(svc)) {
      const std::size_t space = line.find(' ');
      out.push_back("t=" + std::to_string(std::stoll(line.substr(2, space - 2)) - t0Ms) +
                    line.substr(space));
    }
    return out;
  }
};

TEST_P(EditorPacing, StartUp) {
  editor.setPacing(GetParam().pacing);
  editor.startUp(EditorSettings{}, "");
  run();
  EXPECT_EQ(sched(), GetParam().startUp);
}

TEST_P(EditorPacing, SliderBurstMergesIntoTheWaitingMessage) {
  startAndSettle();
  constexpr int kStepMs = 15;
  for (int value = 1; value <= 5; ++value) {
    test::runQueueUntil(editor.queue(), clock, (t0Ms + (value - 1) * kStepMs) * 1000);
    editor.setParameter(od::Od1Drive, value);
  }
  run();
  EXPECT_EQ(sched(), GetParam().burst);
}

TEST_P(EditorPacing, DeviceSwitchKeepsItsOrder) {
  startAndSettle();
  editor.switchDevice(ListPosition{1});
  run();
  EXPECT_EQ(sched(), GetParam().switchTo1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, EditorPacing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the module pacing no two exclusive messages are closer than 40 ms,
// and a GS reset is followed by 50 ms, whatever the user does in between.
TEST(EditorModulePacing, ExclusiveMessagesKeepTheirDistanceInMixedTraffic) {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  editor.setPacing(PacingProfile::module());
  editor.startUp(EditorSettings{}, "");
  editor.setParameter(od::Od1Drive, 1);
  editor.setAssigned(true);
  editor.setParameter(od::Level, 2);
  editor.setProgram(5);
  editor.switchDevice(ListPosition{1});
  editor.setParameter(od::Od1Drive, 3);
  ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
  std::int64_t lastUs = -1;
  bool lastWasReset = false;
  int exclusive = 0;
  for (const auto& c : svc.calls()) {
    if (c.op != RecordingOutService::Op::Long) continue;
    ++exclusive;
    if (lastUs >= 0) {
      EXPECT_GE(c.atUs - lastUs, (lastWasReset ? 50 : 40) * 1000) << exclusive;
    }
    lastUs = c.atUs;
    lastWasReset = "long " + test::hex(c.bytes) == kReset;
  }
  // Reset and type twice, assign twice, drive and level, both again after
  // the switch's type message; the last drive value merges into the
  // switch's drive message, still waiting.
  EXPECT_EQ(exclusive, 10);
}

}  // namespace
}  // namespace gsod
