// The monitor sees what the port hands to the service, in wire order, with
// the time since start, and failed sends with the text the user knows.
#include <gtest/gtest.h>

#include <functional>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/FakeClock.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
using Op = RecordingOutService::Op;

constexpr int kKeyA = 0x41;  // play key: C, note 48

struct Fixture {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  std::uint64_t seen = 0;

  // The lines added since the last call.
  V newLines() {
    const MonitorLog& log = editor.monitor().log();
    V out;
    for (std::size_t i = log.indexFrom(seen); i < log.size(); ++i)
      out.push_back(MonitorLog::lineText(log.at(i)));
    seen = log.endSequence();
    return out;
  }
};

TEST(WireMonitor, SendsBecomeLines) {
  Fixture f;
  f.clock.nowUs = 5'000;  // the monitor counts from the engine's creation
  const struct {
    const char* what;
    std::function<void(Fixture&)> act;
    V lines;
  } steps[] = {
      {"start-up", [](Fixture& x) { x.editor.startUp(EditorSettings{}, ""); },
       {"      5 ms  F0 41 10 42 12 40 00 7F 00 41 F7  GS reset",
        "    105 ms  F0 41 10 42 12 40 03 00 11 03 29 F7  EFX type OD1/OD2"}},
      {"slider", [](Fixture& x) { x.editor.setParameter(od::Od1Drive, 49); },
       {"    505 ms  F0 41 10 42 12 40 03 04 31 08 F7  +OD1 Drive = 49"}},
      {"play key",
       [](Fixture& x) {
         x.editor.keyDown(kKeyA, false);
         x.editor.keyUp(kKeyA, false);
       },
       {"    505 ms  B0 0A 40  CC10 pan 64", "    505 ms  B0 20 04  CC32 tone map 4 (SC-8850)",
        "    505 ms  B0 00 00  CC0 bank 0", "    505 ms  C0 00  Program 1 Piano 1",
        "    505 ms  90 30 64  Note on 48 vel 100", "    505 ms  80 30 7F  Note off 48 vel 127"}},
      {"failed sends",
       [](Fixture& x) {
         x.svc.scriptAlways(Op::Short, MidiResult::InvalHandle);
         x.svc.scriptAlways(Op::Long, MidiResult::NotReady);
         x.editor.setAssigned(true);
         x.editor.setProgram(2);
       },
       // The assign keeps the classic 100 ms from the slider's message.
       {"    605 ms  F0 41 10 42 12 40 41 22 01 5C F7  EFX part 1 on  [error1]",
        "    705 ms  B0 0A 40  CC10 pan 64  [error3]",
        "    705 ms  B0 20 04  CC32 tone map 4 (SC-8850)  [error3]",
        "    705 ms  B0 00 00  CC0 bank 0  [error3]", "    705 ms  C0 01  Program 2 Piano 2  [error3]"}},
  };
  for (const auto& step : steps) {
    step.act(f);
    ASSERT_TRUE(test::runQueueToEnd(f.editor.queue(), f.clock)) << step.what;
    EXPECT_EQ(f.newLines(), step.lines) << step.what;
  }
}

TEST(WireMonitor, FailureTexts) {
  const struct {
    MidiResult result;
    const char* text;
  } cases[] = {{MidiResult::NoError, ""},
               {MidiResult::NotReady, "error1"},
               {MidiResult::Unprepared, "error2"},
               {MidiResult::InvalHandle, "error3"},
               {MidiResult::InvalParam, "error4"},
               {MidiResult::BadDeviceId, "error code 2"}};
  for (const auto& c : cases) EXPECT_EQ(WireMonitor::failureText(c.result), c.text);
}

// The describer follows the bank and map, so a program change is named
// from the bank sent before it.
TEST(WireMonitor, ProgramChangesAreNamedFromTheBankBeforeThem) {
  Fixture f;
  f.editor.startUp(EditorSettings{}, "");
  ASSERT_TRUE(test::runQueueToEnd(f.editor.queue(), f.clock));
  f.editor.setBank(8);
  ASSERT_TRUE(test::runQueueToEnd(f.editor.queue(), f.clock));
  f.newLines();
  f.svc.clearLog();
  f.editor.setProgram(2);
  ASSERT_TRUE(test::runQueueToEnd(f.editor.queue(), f.clock));
  const V lines = f.newLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(lines[3].find("C0 01")), "C0 01  Program 2 Pop Piano w");
}

}  // namespace
}  // namespace gsod
