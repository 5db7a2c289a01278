#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Effect = test::MainWindowFixture;
using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

TEST_F(Effect, EachSliderSendsItsOwnDt1AfterThreeHundredMs) {
  const struct {
    int bar;
    int value;
    const char* bytes;
  } cases[] = {
      {1, 1, "F0 41 10 42 12 40 03 03 01 39 F7"},  {1, 0, "F0 41 10 42 12 40 03 03 00 3A F7"},
      {2, 57, "F0 41 10 42 12 40 03 04 39 00 F7"}, {2, 48, "F0 41 10 42 12 40 03 04 30 09 F7"},
      {3, 2, "F0 41 10 42 12 40 03 05 02 36 F7"},  {4, 0, "F0 41 10 42 12 40 03 06 00 37 F7"},
      {5, 64, "F0 41 10 42 12 40 03 12 40 6B F7"}, {6, 100, "F0 41 10 42 12 40 03 13 64 46 F7"},
      {7, 0, "F0 41 10 42 12 40 03 08 00 35 F7"},  {8, 77, "F0 41 10 42 12 40 03 09 4D 67 F7"},
      {9, 0, "F0 41 10 42 12 40 03 0A 00 33 F7"},  {10, 0, "F0 41 10 42 12 40 03 0B 00 32 F7"},
      {11, 126, "F0 41 10 42 12 40 03 14 7E 2B F7"}, {12, 85, "F0 41 10 42 12 40 03 15 55 53 F7"},
      {13, 126, "F0 41 10 42 12 40 03 16 7E 29 F7"}, {14, 41, "F0 41 10 42 12 40 03 17 29 7D F7"},
      {15, 1, "F0 41 10 42 12 40 03 18 01 24 F7"}, {16, 36, "F0 41 10 42 12 40 03 19 24 00 F7"},
  };
  startAndSettle();
  for (const auto& c : cases) {
    svc.clearLog();
    const std::int64_t t0 = clock.ms();
    window->ui.allSliders()[c.bar - 1]->setValue(c.value);
    run();
    EXPECT_EQ(sched(true), (V{"t=" + std::to_string(t0) + " prepare " + c.bytes,
                              "t=" + std::to_string(t0 + 300) + " long " + c.bytes}))
        << "ScrollBar" << c.bar;
    EXPECT_EQ(code(editor.lastResult()), 0u);
  }
}

TEST_F(Effect, ArrowKeysMoveTheSliderTheWayTheyPoint) {
  startAndSettle();
  QScrollBar* drive = window->ui.effectSliders[1];
  drive->setFocus();
  QTest::keyClick(drive, Qt::Key_Left);
  EXPECT_EQ(drive->value(), 47);
  QTest::keyClick(drive, Qt::Key_Right);
  QTest::keyClick(drive, Qt::Key_Right);
  EXPECT_EQ(drive->value(), 49);
  run();
  // Each release of a key outside the play keys ends note 48; those
  // Note Offs queue behind the waiting parameter message.
  EXPECT_EQ(test::wire(svc), (V{"F0 41 10 42 12 40 03 04 31 08 F7", "80 30 7F", "80 30 7F",
                                "80 30 7F"}))
      << "47 and 48 merged into 49 while the message waited";
}

TEST_F(Effect, LeftArrowAtZeroSendsNothing) {
  startAndSettle();
  QScrollBar* sel = window->ui.effectSliders[0];
  ASSERT_EQ(sel->value(), 0);
  sel->setFocus();
  QTest::keyClick(sel, Qt::Key_Left);
  run();
  EXPECT_EQ(sel->value(), 0);
  EXPECT_EQ(test::wire(svc), (V{"80 30 7F"})) << "only the key release's Note Off";
}

TEST_F(Effect, DragSendsTheLatestValueOncePerWait) {
  startAndSettle();
  QScrollBar* drive = window->ui.effectSliders[1];
  const std::int64_t t0 = clock.ms();
  for (int v = 49; v <= 60; ++v) {  // one position every 50 ms
    drive->setValue(v);
    test::runQueueFor(queue, clock, 50);
  }
  run();
  EXPECT_EQ(wireSince(t0), (V{"+300 F0 41 10 42 12 40 03 04 36 03 F7",
                              "+600 F0 41 10 42 12 40 03 04 3C 7D F7"}));
}

TEST_F(Effect, NoOpenPortShowsError3ForEachMessageAndKeepsThePosition) {
  svc.scriptAlways(Op::Open, MidiResult::BadDeviceId);
  create();
  run();
  closeBox();  // the open failure
  run();
  messages.clear();
  window->ui.effectSliders[1]->setValue(10);
  run();
  EXPECT_EQ(messages, (V{"error3"}));
  closeBox();
  window->ui.effectSliders[4]->setValue(3);
  run();
  EXPECT_EQ(messages, (V{"error3", "error3"}));
  closeBox();
  EXPECT_EQ(window->ui.effectSliders[1]->value(), 10);
  EXPECT_EQ(code(editor.lastResult()), 5u);
}

TEST_F(Effect, ResultWithoutMessageIsOnlyStored) {
  startAndSettle();
  svc.script(Op::Long, {MidiResult::StillPlaying});
  window->ui.effectSliders[1]->setValue(10);
  run();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(code(editor.lastResult()), 65u);
}

TEST_F(Effect, ToggleSendsAssignOnThenOff) {
  startAndSettle();
  QToolButton* b = window->ui.assignButton;
  const std::int64_t t0 = clock.ms();
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->isChecked());
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(b->isChecked());
  run();
  EXPECT_EQ(wireSince(t0), (V{"+0 F0 41 10 42 12 40 41 22 01 5C F7",
                              "+100 F0 41 10 42 12 40 41 22 00 5D F7"}));
}

TEST_F(Effect, TogglePressReleasedOutsideSendsNothing) {
  startAndSettle();
  QToolButton* b = window->ui.assignButton;
  QTest::mousePress(b, Qt::LeftButton);
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-50, -50));
  run();
  EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(sched().empty());
}

TEST_F(Effect, ExportPutsTheThirtyFourLinesOnTheClipboard) {
  startAndSettle();
  QGuiApplication::clipboard()->setText("old text");
  QTest::mouseClick(window->ui.museButton, Qt::LeftButton);
  const QString first = QGuiApplication::clipboard()->text();
  EXPECT_EQ(first.count("\r\n"), 34);
  EXPECT_TRUE(first.startsWith("*DATA\"41,10,42,12(40,03,00,11,03)\"\r\n"
                               "*DATA\"41,10,42,12(40,03,03,00)\"\r\n"
                               "*DATA\"41,10,42,12(40,03,04,30)\"\r\n"));
  EXPECT_TRUE(first.endsWith(";*DATA\"41,10,42,12(40,40,22,01)\";Z Member\r\n"));
  window->ui.effectSliders[10]->setValue(5);
  QTest::mouseClick(window->ui.museButton, Qt::LeftButton);
  const QString second = QGuiApplication::clipboard()->text();
  EXPECT_EQ(second.count("\r\n"), 34) << "a second export replaces the first";
  EXPECT_TRUE(second.contains("*DATA\"41,10,42,12(40,03,14,05)\"\r\n"));
  run();
  EXPECT_EQ(test::wire(svc).size(), 1u) << "export sends nothing of its own";
}

}  // namespace
}  // namespace gsod
