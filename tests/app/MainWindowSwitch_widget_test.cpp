#include <gtest/gtest.h>

#include <QTest>

#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Switch = test::MainWindowFixture;
using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

void pick(MainWindow& w, int index) {
  w.ui.deviceList->setCurrentIndex(index);
  emit w.ui.deviceList->activated(index);
}

TEST_F(Switch, SuccessfulSwitchBringsTheNewPortToTheWindowsState) {
  startAndSettle();
  window->ui.effectSliders[1]->setValue(90);  // differs from the type's default
  run();
  svc.clearLog();
  const std::int64_t t0 = clock.ms();
  pick(*window, 1);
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
  EXPECT_EQ(editor.openDeviceId(), 1);
  EXPECT_EQ(code(editor.lastResult()), 0u);
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Switch, ToggleDownIsSentAsAssignOn) {
  startAndSettle();
  QTest::mouseClick(window->ui.assignButton, Qt::LeftButton);
  run();
  svc.clearLog();
  pick(*window, 0);
  run();
  const V w = test::wire(svc);
  ASSERT_EQ(w.size(), 8u);
  EXPECT_EQ(w[3], "F0 41 10 42 12 40 41 22 01 5C F7");
}

TEST_F(Switch, FailedOpenShowsOneMessageAndTheSwitchGoesOn) {
  startAndSettle();
  const std::int64_t t0 = clock.ms();
  svc.scriptAlways(Op::Open, resultFromCode(14));
  pick(*window, 1);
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

TEST_F(Switch, ListPositionMapsToTheDeviceIdPastASkippedDevice) {
  svc.setDevices({"Zero", std::nullopt, "Two"});
  startAndSettle();
  ASSERT_EQ(window->ui.deviceList->count(), 2);
  pick(*window, 1);
  run();
  EXPECT_EQ(svc.openDevice(), 2u);
  EXPECT_EQ(editor.openDeviceId(), 2);
}

TEST_F(Switch, InputDuringTheSwitchQueuesAfterIt) {
  startAndSettle();
  pick(*window, 1);
  test::runQueueFor(queue, clock, 700);
  QTest::mouseClick(window->ui.assignButton, Qt::LeftButton);
  window->ui.effectSliders[14]->setValue(1);
  run();
  const V w = test::wire(svc);
  ASSERT_EQ(w.size(), 10u);
  EXPECT_EQ(w[7], "C0 00");
  EXPECT_EQ(w[8], "F0 41 10 42 12 40 41 22 01 5C F7");
  EXPECT_EQ(w[9], "F0 41 10 42 12 40 03 18 01 24 F7");
}

TEST_F(Switch, ProgramCodeSelectionRunsNoSwitch) {
  startAndSettle();
  window->ui.deviceList->setCurrentIndex(1);
  run();
  EXPECT_TRUE(sched().empty());
}

}  // namespace
}  // namespace gsod
