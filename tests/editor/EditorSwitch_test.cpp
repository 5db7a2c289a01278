// Moving to another device: the old port is silenced and closed, the new
// one opened and brought to the engine's sound and tone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/EditorFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using EditorSwitch = test::EditorFixture;
using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

TEST_F(EditorSwitch, SuccessfulSwitchBringsTheNewPortToTheEnginesState) {
  startAndSettle();
  editor.setParameter(od::Od1Drive, 90);  // differs from the type's default
  settle();
  const std::int64_t t0 = clock.ms();
  editor.switchDevice(ListPosition{1});
  run();
  const auto at = [&](int ms) { return "t=" + std::to_string(t0 + ms) + " "; };
  EXPECT_EQ(sched(), (V{at(0) + "short B9 78 00", at(0) + "close", at(0) + "open 1",
                        at(0) + "reset", at(0) + "long F0 41 10 42 12 40 00 7F 00 41 F7",
                        at(1500) + "long F0 41 10 42 12 40 03 00 11 03 29 F7",
                        at(1600) + "long F0 41 10 42 12 40 41 22 00 5D F7",
                        at(1700) + "short B0 0A 40", at(1700) + "short B0 20 04",
                        at(1700) + "short B0 00 00", at(1700) + "short C0 00",
                        // after the old sequence: what the type message reset
                        at(2000) + "long F0 41 10 42 12 40 03 04 5A 5F F7"}));
  EXPECT_EQ(svc.openDevice(), 1u);
  EXPECT_EQ(editor.openPort(), PortIndex{1});
  EXPECT_EQ(editor.selectedDevice(), ListPosition{1});
  EXPECT_EQ(code(editor.lastResult()), 0u);
  EXPECT_EQ(editor.toneName(), "Piano 1");
  EXPECT_EQ(observer.toneChanges, 1) << "the view is told to show the tone it sends";
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditorSwitch, AssignedEffectIsSentAsAssignOn) {
  startAndSettle();
  editor.setAssigned(true);
  settle();
  editor.switchDevice(ListPosition{0});
  run();
  const V w = test::wire(svc);
  ASSERT_EQ(w.size(), 8u);
  EXPECT_EQ(w[3], "F0 41 10 42 12 40 41 22 01 5C F7");
}

TEST_F(EditorSwitch, FailedOpenShowsOneMessageAndTheSwitchGoesOn) {
  startAndSettle();
  const std::int64_t t0 = clock.ms();
  svc.scriptAlways(Op::Open, resultFromCode(14));
  editor.switchDevice(ListPosition{1});
  run();
  EXPECT_EQ(messages, (V{"ＭＩＤＩデバイスが開けません"}));
  EXPECT_EQ(clock.ms() - t0, 2500);
  EXPECT_EQ(code(editor.lastResult()), 14u);
  closeBox();
  run();
  // Every later step still runs, on the port that did not open.
  V ops;
  for (const auto& line : sched()) ops.push_back(line.substr(line.find(' ') + 1));
  const V tail(ops.end() - 8, ops.end());
  EXPECT_EQ(tail, (V{"reset =5", "long F0 41 10 42 12 40 00 7F 00 41 F7 =5",
                     "long F0 41 10 42 12 40 03 00 11 03 29 F7 =5",
                     "long F0 41 10 42 12 40 41 22 00 5D F7 =5", "short B0 0A 40 =5",
                     "short B0 20 04 =5", "short B0 00 00 =5", "short C0 00 =5"}));
  EXPECT_EQ(messages.size(), 1u) << "no error box for the block step: nothing is sent there";
}

TEST_F(EditorSwitch, ListPositionMapsToTheDeviceIdPastASkippedDevice) {
  svc.setDevices({"Zero", std::nullopt, "Two"});
  startAndSettle();
  ASSERT_EQ(editor.devices().names, (V{"Zero", "Two"}));
  editor.switchDevice(ListPosition{1});
  run();
  EXPECT_EQ(svc.openDevice(), 2u);
  EXPECT_EQ(editor.openPort(), PortIndex{2});
}

TEST_F(EditorSwitch, InputDuringTheSwitchQueuesAfterIt) {
  startAndSettle();
  editor.switchDevice(ListPosition{1});
  test::runQueueFor(queue, clock, 700);
  editor.setAssigned(true);
  editor.setParameter(od::ToChorus, 1);
  run();
  const V w = test::wire(svc);
  ASSERT_EQ(w.size(), 10u);
  EXPECT_EQ(w[7], "C0 00");
  EXPECT_EQ(w[8], "F0 41 10 42 12 40 41 22 01 5C F7");
  EXPECT_EQ(w[9], "F0 41 10 42 12 40 03 18 01 24 F7");
}

}  // namespace
}  // namespace gsod
