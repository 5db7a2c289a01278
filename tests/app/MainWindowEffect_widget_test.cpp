// The effect controls: each slider reaches its own parameter, arrow keys
// move a slider the way they point, the assign button toggles, and the
// export puts the engine's text on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Effect = test::MainWindowFixture;
using V = std::vector<std::string>;

TEST_F(Effect, EachSliderReachesItsOwnParameter) {
  createAndSettle();
  for (std::uint8_t offset : od::kRows) {
    SCOPED_TRACE(int(offset));
    QScrollBar* slider = window->ui.slider(offset);
    ASSERT_NE(slider, nullptr);
    const int value = (slider->value() + 1) % (slider->maximum() + 1);  // any other position
    svc.clearLog();
    slider->setValue(value);
    EXPECT_EQ(editor.sound().value(offset), value);
    run();
    const auto message = test::gsDataSet({0x40, 0x03, offset, static_cast<std::uint8_t>(value)});
    EXPECT_EQ(test::wire(svc), (V{test::hex(message)}));
  }
}

TEST_F(Effect, ArrowKeysMoveTheSliderTheWayTheyPoint) {
  createAndSettle();
  QScrollBar* drive = window->ui.slider(od::Od1Drive);
  ASSERT_NE(drive, nullptr);
  drive->setFocus();
  QTest::keyClick(drive, Qt::Key_Left);
  EXPECT_EQ(drive->value(), 47);
  QTest::keyClick(drive, Qt::Key_Right);
  QTest::keyClick(drive, Qt::Key_Right);
  EXPECT_EQ(drive->value(), 49);
  run();
  // The arrows play no note and end none.
  EXPECT_EQ(test::wire(svc), (V{"F0 41 10 42 12 40 03 04 31 08 F7"}))
      << "47 and 48 merged into 49 while the message waited";
}

TEST_F(Effect, LeftArrowAtZeroSendsNothing) {
  createAndSettle();
  QScrollBar* sel = window->ui.slider(od::Od1Select);
  ASSERT_NE(sel, nullptr);
  ASSERT_EQ(sel->value(), 0);
  sel->setFocus();
  QTest::keyClick(sel, Qt::Key_Left);
  run();
  EXPECT_EQ(sel->value(), 0);
  EXPECT_TRUE(test::wire(svc).empty()) << "nothing: no value and no note";
}

TEST_F(Effect, AssignButtonTogglesTheEnginesAssign) {
  createAndSettle();
  QToolButton* b = window->ui.assignButton;
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(editor.sound().assigned(od::kPart1));
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(editor.sound().assigned(od::kPart1));
  run();
  EXPECT_EQ(test::wire(svc),
            (V{"F0 41 10 42 12 40 41 22 01 5C F7", "F0 41 10 42 12 40 41 22 00 5D F7"}));
}

TEST_F(Effect, TogglePressReleasedOutsideSendsNothing) {
  createAndSettle();
  QToolButton* b = window->ui.assignButton;
  QTest::mousePress(b, Qt::LeftButton);
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-50, -50));
  run();
  EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(sched().empty());
}

TEST_F(Effect, ExportPutsTheEnginesTextOnTheClipboard) {
  createAndSettle();
  QGuiApplication::clipboard()->setText("old text");
  QTest::mouseClick(window->ui.museButton, Qt::LeftButton);
  const QString first = QGuiApplication::clipboard()->text();
  EXPECT_EQ(first, QString::fromStdString(editor.museText()));
  EXPECT_EQ(window->connectionStatus->text(), QStringLiteral("Copied")) << "the status line says so";
  EXPECT_EQ(first.count("\r\n"), 34);
  window->ui.slider(od::Od2Pan)->setValue(5);
  QTest::mouseClick(window->ui.museButton, Qt::LeftButton);
  const QString second = QGuiApplication::clipboard()->text();
  EXPECT_EQ(second.count("\r\n"), 34) << "a second export replaces the first";
  EXPECT_TRUE(second.contains("*DATA\"41,10,42,12(40,03,14,05)\"\r\n"));
  run();
  EXPECT_EQ(test::wire(svc).size(), 1u) << "export sends nothing of its own";
}

// A value typed in the slider's own terms: Return on the slider or a
// double-click on its readout opens the edit; Return applies it as one
// undo step; letters typed there play no note; a text that means nothing,
// or Escape, changes nothing.
// The value edit open now (a closed one may wait for its deletion).
QLineEdit* openValueEntry(QWidget* window) {
  for (QLineEdit* e : window->findChildren<QLineEdit*>(QStringLiteral("valueEntry")))
    if (e->isVisible()) return e;
  return nullptr;
}

TEST_F(Effect, TypedValuesApplyInTheSlidersOwnTerms) {
  createAndSettle();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QScrollBar* pan = window->ui.slider(od::Od1Pan);
  pan->setFocus();
  QTest::keyClick(pan, Qt::Key_Return);
  QLineEdit* edit = openValueEntry(window.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("L64"));
  QTest::keyClicks(edit, QStringLiteral("L20"));
  QTest::keyClick(edit, Qt::Key_Return);
  run();
  EXPECT_EQ(test::wire(svc), (V{"F0 41 10 42 12 40 03 12 2C 7F F7"}));
  EXPECT_EQ(pan->value(), 44);
  EXPECT_EQ(window->readouts->effect(od::Od1Pan)->text(), QStringLiteral("L20"));

  QLabel* selReadout = window->readouts->effect(od::Od1Select);
  svc.clearLog();
  QTest::mouseDClick(selReadout, Qt::LeftButton);
  edit = openValueEntry(window.get());
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QStringLiteral("dist"));
  QTest::keyClick(edit, Qt::Key_Return);
  run();
  EXPECT_EQ(editor.sound().value(od::Od1Select), 1);
  EXPECT_EQ(test::wire(svc), (V{"F0 41 10 42 12 40 03 03 01 39 F7"})) << "no note from d, s or t";

  // A text that means no value stays for correction, the status line
  // saying why; Escape leaves with nothing changed.
  svc.clearLog();
  pan->setFocus();
  QTest::keyClick(pan, Qt::Key_Return);
  edit = openValueEntry(window.get());
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QStringLiteral("L99"));
  QTest::keyClick(edit, Qt::Key_Return);
  run();
  EXPECT_EQ(openValueEntry(window.get()), edit) << "still open";
  EXPECT_EQ(edit->text(), QStringLiteral("L99"));
  EXPECT_EQ(window->connectionStatus->text(), QStringLiteral("\"L99\" is not a value of OD1 Pan"));
  EXPECT_TRUE(test::wire(svc).empty());
  EXPECT_EQ(pan->value(), 44);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(openValueEntry(window.get()), nullptr);
  EXPECT_EQ(pan->value(), 44);

  ASSERT_TRUE(editor.undo());
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(pan->value(), 0) << "each typed value was one step";
}

}  // namespace
}  // namespace gsod
