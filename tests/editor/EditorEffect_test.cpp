// Effect parameters and the part-1 assign: one DT1 message per change,
// its wait, merging while it waits, and what a failed send shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EditorFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using EditorEffect = test::EditorFixture;
using Op = RecordingOutService::Op;
namespace P = od;
using V = std::vector<std::string>;

TEST_F(EditorEffect, EachParameterSendsItsOwnDt1AfterThreeHundredMs) {
  const struct {
    std::uint8_t offset;
    int value;
    const char* bytes;
  } cases[] = {
      {P::Od1Select, 1, "F0 41 10 42 12 40 03 03 01 39 F7"},
      {P::Od1Select, 0, "F0 41 10 42 12 40 03 03 00 3A F7"},
      {P::Od1Drive, 57, "F0 41 10 42 12 40 03 04 39 00 F7"},
      {P::Od1Drive, 48, "F0 41 10 42 12 40 03 04 30 09 F7"},
      {P::Od1Amp, 2, "F0 41 10 42 12 40 03 05 02 36 F7"},
      {P::Od1AmpSwitch, 0, "F0 41 10 42 12 40 03 06 00 37 F7"},
      {P::Od1Pan, 64, "F0 41 10 42 12 40 03 12 40 6B F7"},
      {P::Od1Level, 100, "F0 41 10 42 12 40 03 13 64 46 F7"},
      {P::Od2Select, 0, "F0 41 10 42 12 40 03 08 00 35 F7"},
      {P::Od2Drive, 77, "F0 41 10 42 12 40 03 09 4D 67 F7"},
      {P::Od2Amp, 0, "F0 41 10 42 12 40 03 0A 00 33 F7"},
      {P::Od2AmpSwitch, 0, "F0 41 10 42 12 40 03 0B 00 32 F7"},
      {P::Od2Pan, 126, "F0 41 10 42 12 40 03 14 7E 2B F7"},
      {P::Od2Level, 85, "F0 41 10 42 12 40 03 15 55 53 F7"},
      {P::Level, 126, "F0 41 10 42 12 40 03 16 7E 29 F7"},
      {P::ToReverb, 41, "F0 41 10 42 12 40 03 17 29 7D F7"},
      {P::ToChorus, 1, "F0 41 10 42 12 40 03 18 01 24 F7"},
      {P::ToDelay, 36, "F0 41 10 42 12 40 03 19 24 00 F7"},
  };
  startAndSettle();
  for (const auto& c : cases) {
    svc.clearLog();
    const std::int64_t t0 = clock.ms();
    editor.setParameter(c.offset, c.value);
    EXPECT_EQ(editor.sound().value(c.offset), c.value);
    run();
    EXPECT_EQ(sched(true), (V{"t=" + std::to_string(t0) + " prepare " + c.bytes,
                              "t=" + std::to_string(t0 + 300) + " long " + c.bytes}))
        << "40 03 " << std::hex << int{c.offset};
    EXPECT_EQ(code(editor.lastResult()), 0u);
  }
}

TEST_F(EditorEffect, DragSendsTheLatestValueOncePerWait) {
  startAndSettle();
  const std::int64_t t0 = clock.ms();
  for (int v = 49; v <= 60; ++v) {  // one position every 50 ms
    editor.setParameter(P::Od1Drive, v);
    test::runQueueFor(queue, clock, 50);
  }
  run();
  EXPECT_EQ(wireSince(t0), (V{"+300 F0 41 10 42 12 40 03 04 36 03 F7",
                              "+600 F0 41 10 42 12 40 03 04 3C 7D F7"}));
}

TEST_F(EditorEffect, NoOpenPortShowsError3ForEachMessageAndKeepsTheValue) {
  svc.scriptAlways(Op::Open, MidiResult::BadDeviceId);
  editor.startUp({}, {});
  run();
  closeBox();  // the open failure
  run();
  messages.clear();
  editor.setParameter(P::Od1Drive, 10);
  run();
  EXPECT_EQ(messages, (V{"error3"}));
  closeBox();
  editor.setParameter(P::Od1Pan, 3);
  run();
  EXPECT_EQ(messages, (V{"error3", "error3"}));
  closeBox();
  EXPECT_EQ(editor.sound().value(P::Od1Drive), 10);
  EXPECT_EQ(code(editor.lastResult()), 5u);
}

TEST_F(EditorEffect, ResultWithoutMessageIsOnlyStored) {
  startAndSettle();
  svc.script(Op::Long, {MidiResult::StillPlaying});
  editor.setParameter(P::Od1Drive, 10);
  run();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(code(editor.lastResult()), 65u);
}

TEST_F(EditorEffect, AssignSendsOnThenOffWithTheirWaits) {
  startAndSettle();
  const std::int64_t t0 = clock.ms();
  editor.setAssigned(true);
  EXPECT_TRUE(editor.sound().assigned(od::kPart1));
  editor.setAssigned(false);
  EXPECT_FALSE(editor.sound().assigned(od::kPart1));
  run();
  EXPECT_EQ(wireSince(t0), (V{"+0 F0 41 10 42 12 40 41 22 01 5C F7",
                              "+100 F0 41 10 42 12 40 41 22 00 5D F7"}));
}

TEST_F(EditorEffect, MuseTextHoldsTheThirtyFourLinesOfTheSoundAndSendsNothing) {
  startAndSettle();
  const std::string first = editor.museText();
  auto lines = [](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
      ++n;
    return n;
  };
  EXPECT_EQ(lines(first), 34u);
  EXPECT_EQ(first.rfind("*DATA\"41,10,42,12(40,03,00,11,03)\"\r\n"
                        "*DATA\"41,10,42,12(40,03,03,00)\"\r\n"
                        "*DATA\"41,10,42,12(40,03,04,30)\"\r\n", 0),
            0u);
  const std::string tail = ";*DATA\"41,10,42,12(40,40,22,01)\";Z Member\r\n";
  EXPECT_EQ(first.substr(first.size() - tail.size()), tail);
  editor.setParameter(P::Od2Pan, 5);
  const std::string second = editor.museText();
  EXPECT_EQ(lines(second), 34u);
  EXPECT_NE(second.find("*DATA\"41,10,42,12(40,03,14,05)\"\r\n"), std::string::npos);
  run();
  EXPECT_EQ(test::wire(svc).size(), 1u) << "the text sends nothing of its own";
}

}  // namespace
}  // namespace gsod
