// Wiring of the sound's shortcuts, buttons, readouts and slider gestures.
// What the engine sends for each is tested in tests/editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Sound = test::MainWindowFixture;
using V = std::vector<std::string>;

struct ShownWindow : Sound {
  void SetUp() override {
    createAndSettle();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Keys reach the play keys through the focused control.
    drive()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), drive());
  }
  QScrollBar* drive() const { return window->ui.slider(od::Od1Drive); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(drive(), key, modifiers);
    run();
  }
  bool notePlayed() const {
    for (const std::string& line : test::wire(svc))
      if (line.rfind("90 ", 0) == 0 || line.rfind("80 ", 0) == 0) return true;
    return false;
  }
};

TEST_F(ShownWindow, ShortcutsRunTheirCommandsAndPlayNoNote) {
  drive()->setValue(60);
  run();
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 48);
  EXPECT_EQ(drive()->value(), 48) << "the slider follows an undo";
  press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(drive()->value(), 60);

  press(Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(editor.slotBActive());
  EXPECT_EQ(window->soundActions->slotButton->text().toStdString(), "A/B: B");
  EXPECT_EQ(drive()->value(), 60) << "B starts as a copy of A";

  window->connectionStatus->clear();
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->connectionStatus->text(), QStringLiteral("Copied"));
  const QString hex = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(hex.startsWith(QStringLiteral("F0 41 10 42 12 40 03 00 11 03 29 F7\n"))) << hex.toStdString();
  EXPECT_EQ(hex.count(QLatin1Char('\n')), 18);

  QGuiApplication::clipboard()->setText(QStringLiteral("F0 41 10 42 12 40 03 04 3C 7D F7\n"));
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(drive()->value(), 60);

  svc.clearLog();
  press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(test::wire(svc).front(), "F0 41 10 42 12 40 03 00 11 03 29 F7") << "send all";
  EXPECT_EQ(test::wire(svc).size(), 22u);
  EXPECT_FALSE(notePlayed());
  EXPECT_TRUE(messages.empty());
}

// Ctrl let go before the letter: the letter's release still ends nothing.
TEST_F(ShownWindow, ShortcutLetterReleasedAfterCtrlPlaysNoNote) {
  QTest::keyPress(drive(), Qt::Key_R, Qt::ControlModifier);
  QTest::keyRelease(drive(), Qt::Key_Control, Qt::NoModifier);
  QTest::keyRelease(drive(), Qt::Key_R, Qt::NoModifier);
  run();
  EXPECT_EQ(test::wire(svc).size(), 22u) << "send all ran";
  EXPECT_FALSE(notePlayed());
  QTest::keyClick(drive(), Qt::Key_R);
  run();
  EXPECT_FALSE(notePlayed()) << "R is no play key: its plain release ends nothing either";
  QTest::keyClick(drive(), Qt::Key_S);
  run();
  EXPECT_TRUE(notePlayed()) << "a play key after the shortcut plays as ever";
}

TEST_F(ShownWindow, ShiftLetterStillPlays) {
  press(Qt::Key_S, Qt::ShiftModifier);
  EXPECT_TRUE(notePlayed());
}

TEST_F(ShownWindow, RowButtonsRunTheirCommands) {
  const auto* actions = window->soundActions;
  for (QPushButton* b : {actions->openButton, actions->saveButton, actions->exportButton,
                         actions->sendAllButton, actions->slotButton}) {
    EXPECT_EQ(b->y(), 400) << b->objectName().toStdString();
    EXPECT_LE(b->geometry().right(), 400) << "the left half of the row";
    EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus);
  }
  QTest::mouseClick(actions->slotButton, Qt::LeftButton);
  EXPECT_TRUE(editor.slotBActive());
  svc.clearLog();
  QTest::mouseClick(actions->sendAllButton, Qt::LeftButton);
  run();
  EXPECT_EQ(test::wire(svc).size(), 22u);
}

// The row has no room for a copy button: the copy is on the A/B button's
// context menu and on Ctrl+Shift+B, worded for the slot shown.
TEST_F(ShownWindow, CopyIntoTheOtherSlotIsOnTheABButtonsMenu) {
  QAction* copy = window->soundActions->copySlotAction;
  QPushButton* slot = window->soundActions->slotButton;
  EXPECT_EQ(slot->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(slot->actions().contains(copy));
  EXPECT_EQ(copy->text().toStdString(), "Copy A to B");
  EXPECT_FALSE(copy->isEnabled()) << "both slots hold the same sound";
  drive()->setValue(60);
  run();
  EXPECT_FALSE(copy->isEnabled()) << "B unused is A's sound";
  press(Qt::Key_B, Qt::ControlModifier);
  press(Qt::Key_B, Qt::ControlModifier);
  drive()->setValue(70);
  run();
  EXPECT_TRUE(copy->isEnabled());
  svc.clearLog();
  press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor.otherSlot(), editor.sound());
  EXPECT_FALSE(editor.slotBActive());
  EXPECT_TRUE(test::wire(svc).empty()) << "no note and no message";
  EXPECT_FALSE(copy->isEnabled());

  press(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(drive()->value(), 70) << "B holds the copy";
  EXPECT_EQ(copy->text().toStdString(), "Copy B to A");
  press(Qt::Key_Z, Qt::ControlModifier);
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor.otherSlot().value(od::Od1Drive), 60) << "undo gave B its own sound back";
}

// The A/B button says what its first switch does while B is unused.
TEST_F(ShownWindow, ABButtonsTooltipSaysTheFirstSwitchCopiesA) {
  QPushButton* slot = window->soundActions->slotButton;
  const QString first = QStringLiteral("B was never used: the first switch copies A into B");
  EXPECT_TRUE(slot->toolTip().contains(first)) << slot->toolTip().toStdString();
  EXPECT_TRUE(slot->toolTip().contains(QStringLiteral("Right-click: Copy A to B")));
  press(Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(slot->toolTip().contains(first)) << "said only while true";
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(slot->toolTip().contains(first)) << "undone, B is unused again";
}

TEST_F(ShownWindow, UndoAndRedoAreOffWhenThereIsNothingToDo) {
  EXPECT_FALSE(window->soundActions->undoAction->isEnabled());
  drive()->setValue(50);
  EXPECT_TRUE(window->soundActions->undoAction->isEnabled());
  EXPECT_FALSE(window->soundActions->redoAction->isEnabled());
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(window->soundActions->undoAction->isEnabled());
  EXPECT_TRUE(window->soundActions->redoAction->isEnabled());
}

TEST_F(ShownWindow, BadPasteGivesOneMessageAndChangesNothing) {
  QGuiApplication::clipboard()->setText(QStringLiteral("F0 41 10 42 12 40 03 05 05 33 F7\n"));
  svc.clearLog();
  QTest::keyClick(drive(), Qt::Key_V, Qt::ControlModifier);
  run();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\"OD1 Amp\" takes 0 to 3, not 5"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("line 1"), std::string::npos) << messages[0];
  EXPECT_EQ(editor.sound(), EffectSound::initial());
  EXPECT_TRUE(test::wire(svc).empty());
}

TEST_F(ShownWindow, AHeldArrowKeyIsOneStep) {
  auto send = [this](QEvent::Type type, bool repeat) {
    QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(drive(), &event);
  };
  send(QEvent::KeyPress, false);
  send(QEvent::KeyPress, true);
  send(QEvent::KeyRelease, true);
  send(QEvent::KeyPress, true);
  send(QEvent::KeyRelease, false);
  EXPECT_EQ(drive()->value(), 51);
  EXPECT_EQ(editor.history().undoCount(), 1u);
  QTest::keyClick(drive(), Qt::Key_Right);
  EXPECT_EQ(editor.history().undoCount(), 2u) << "the next press is a step of its own";
}

TEST_F(ShownWindow, AMouseDragIsOneStep) {
  QScrollBar* bar = drive();
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
  bar->setValue(70);  // what the moves of a drag do
  bar->setValue(90);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
  EXPECT_EQ(editor.history().undoCount(), 1u);
  editor.undo();
  EXPECT_EQ(bar->value(), 48);
}

// Each readout sits on its caption's line, right-aligned, ending where
// its slider ends, clear of the caption text.
TEST_F(Sound, ReadoutsSitOnTheCaptionLinesAndFollowTheValues) {
  createAndSettle();
  const auto sliders = window->ui.allSliders();
  const auto captions = window->ui.labels();
  ASSERT_EQ(sliders.size(), od::kRows.size() + 1);
  ASSERT_EQ(captions.size(), 5 + sliders.size());
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    SCOPED_TRACE(i);
    QLabel* readout = i < od::kRows.size() ? window->readouts->effect(od::kRows[i])
                                           : window->readouts->sourcePan();
    ASSERT_NE(readout, nullptr);
    const QLabel* caption = captions[5 + i];
    EXPECT_EQ(readout->parentWidget(), sliders[i]->parentWidget());
    EXPECT_EQ(readout->y(), caption->y());
    EXPECT_EQ(readout->geometry().right(), sliders[i]->geometry().right());
    EXPECT_GT(readout->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()));
    EXPECT_TRUE(readout->alignment() & Qt::AlignRight);
    EXPECT_GE(readout->width(), readout->fontMetrics().horizontalAdvance(QStringLiteral("Distortion")));
  }
  const struct {
    std::uint8_t param;
    int value;
    const char* text;
  } cases[] = {
      {od::Od1Select, 1, "Distortion"}, {od::Od2Select, 0, "Overdrive"},
      {od::Od1Amp, 0, "Small"},         {od::Od2Amp, 2, "2-Stack"},
      {od::Od1AmpSwitch, 0, "Off"},     {od::Od2AmpSwitch, 1, "On"},
      {od::Od1Pan, 0, "L64"},           {od::Od2Pan, 127, "R63"},
      {od::Od1Pan, 64, "0"},            {od::ToDelay, 99, "99"},
  };
  for (const auto& c : cases) {
    window->ui.slider(c.param)->setValue(c.value);
    EXPECT_EQ(window->readouts->effect(c.param)->text().toStdString(), c.text);
  }
  EXPECT_EQ(window->readouts->sourcePan()->text().toStdString(), "0");
  window->ui.sourcePanSlider->setValue(10);
  EXPECT_EQ(window->readouts->sourcePan()->text().toStdString(), "L54");
}

// A hand-edited section that does not parse is ignored whole: the
// start-up is the old one to the byte, and the file keeps its bytes.
TEST_F(Sound, GarbledSessionStartsWithTheInitialSound) {
  const std::string file =
      "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
      "[dev]\r\ndev_num=0\r\ngakki=Synth A\r\nmap=4\r\n\r\n"
      "[effect]\r\nvalues=0,200,1,1,0,96,1,76,3,1,127,84,127,40,0,0\r\nassign=1\r\n"
      "active_slot=A\r\nother_slot=0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0,0\r\n\r\n";
  test::writeFile(iniPath(), file);
  create();
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7"}));
  EXPECT_EQ(editor.sound(), EffectSound::initial());
  EXPECT_EQ(window->readouts->effect(od::Od1Drive)->text().toStdString(), "48");
  window->close();
  run();
  EXPECT_EQ(test::readFile(iniPath()), file.substr(0, file.find("[effect]")) +
                                           "[effect]\r\nvalues=0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0\r\n"
                                           "assign=0\r\nactive_slot=A\r\nother_slot=0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0,0\r\n"
                                           "format=2\r\ntype=11 03\r\nparts=-\r\ncontrols=0,64,0,64,1\r\n"
                                           "other_type=11 03\r\nother_parts=-\r\nother_controls=0,64,0,64,1\r\n"
                                           "other_used=0\r\n\r\n");
}

TEST_F(Sound, SessionIsSavedAtCloseAndShownAtTheNextStart) {
  createAndSettle();
  window->ui.slider(od::Od1Drive)->setValue(80);
  window->ui.assignButton->click();
  editor.switchSlot();  // B starts as a copy of A
  window->ui.slider(od::Level)->setValue(3);
  window->ui.assignButton->click();
  window->close();
  run();
  window.reset();
  create();
  EXPECT_EQ(window->ui.slider(od::Level)->value(), 3);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 80);
  EXPECT_EQ(window->readouts->effect(od::Level)->text().toStdString(), "3");
  EXPECT_EQ(window->soundActions->slotButton->text().toStdString(), "A/B: B");
  EXPECT_FALSE(window->ui.assignButton->isChecked());
  editor.switchSlot();
  EXPECT_EQ(window->ui.slider(od::Level)->value(), 127);
  EXPECT_TRUE(window->ui.assignButton->isChecked());
}

}  // namespace
}  // namespace gsod
