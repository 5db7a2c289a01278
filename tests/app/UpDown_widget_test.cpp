#include "app/UpDown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace gsod {
namespace {

// An up-down button with its edit box, as the program and bank boxes use them.
struct Pair {
  Pair(int min, int max, bool wrap, int start) {
    host = std::make_unique<QWidget>();
    edit = new QLineEdit(host.get());
    edit->setReadOnly(true);
    edit->setText(QString::number(start));
    upDown = new UpDown(host.get());
    upDown->setRange(min, max);
    upDown->setWrap(wrap);
    upDown->setPosition(start);
    upDown->setAssociate(edit);
    upDown->setGeometry(60, 0, 15, 20);
  }
  std::unique_ptr<QWidget> host;
  QLineEdit* edit;
  UpDown* upDown;
};

enum class Action { Up, Down };

struct StepCase {
  const char* what;
  int min, max;
  bool wrap;
  int start;
  Action action;
  int expected;  // == start: nothing may happen
};

const StepCase kStepCases[] = {
    {"program wraps 128 up to 1", 1, 128, true, 128, Action::Up, 1},
    {"program wraps 1 down to 128", 1, 128, true, 1, Action::Down, 128},
    {"program steps up inside the range", 1, 128, true, 1, Action::Up, 2},
    {"program steps down inside the range", 1, 128, true, 128, Action::Down, 127},
    {"bank stops at 0", 0, 127, false, 0, Action::Down, 0},
    {"bank stops at 127", 0, 127, false, 127, Action::Up, 127},
    {"bank steps up from 0", 0, 127, false, 0, Action::Up, 1},
    {"bank steps down from 127", 0, 127, false, 127, Action::Down, 126},
};

// Drives every case through the slots, the arrow buttons, the arrow keys
// on the widget and the arrow keys on its associated edit.
enum class Route { Slot, ArrowButton, OwnKey, EditKey };

void act(const Pair& p, Action action, Route route) {
  const bool up = action == Action::Up;
  switch (route) {
    case Route::Slot:
      up ? p.upDown->stepUp() : p.upDown->stepDown();
      break;
    case Route::ArrowButton: {
      auto* button = p.upDown->findChild<QToolButton*>(up ? "up" : "down");
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      break;
    }
    case Route::OwnKey:
      QTest::keyClick(p.upDown, up ? Qt::Key_Up : Qt::Key_Down);
      break;
    case Route::EditKey:
      QTest::keyClick(p.edit, up ? Qt::Key_Up : Qt::Key_Down);
      break;
  }
}

TEST(UpDown, StepsWrapsAndStopsThroughEveryRoute) {
  for (Route route : {Route::Slot, Route::ArrowButton, Route::OwnKey, Route::EditKey}) {
    for (const StepCase& c : kStepCases) {
      SCOPED_TRACE(testing::Message() << c.what << ", route " << static_cast<int>(route));
      Pair p(c.min, c.max, c.wrap, c.start);
      p.host->show();
      QSignalSpy textSpy(p.edit, &QLineEdit::textChanged);
      act(p, c.action, route);
      EXPECT_EQ(p.upDown->position(), c.expected);
      EXPECT_EQ(p.edit->text().toStdString(), std::to_string(c.expected));
      if (c.expected == c.start) {
        EXPECT_EQ(textSpy.count(), 0) << "a stop must not rewrite the edit";
      } else {
        ASSERT_EQ(textSpy.count(), 1);
        EXPECT_EQ(textSpy.at(0).at(0).toString().toStdString(), std::to_string(c.expected));
      }
    }
  }
}

TEST(UpDown, InitialSetUpWritesNothing) {
  Pair p(1, 128, true, 1);
  p.edit->setText("1");
  QSignalSpy textSpy(p.edit, &QLineEdit::textChanged);
  p.upDown->setPosition(40);
  p.upDown->setRange(1, 128);
  p.upDown->setWrap(false);
  EXPECT_EQ(p.upDown->position(), 40);
  EXPECT_EQ(p.edit->text().toStdString(), "1");
  EXPECT_EQ(textSpy.count(), 0);
}

TEST(UpDown, PositionIsClampedToTheRange) {
  Pair p(0, 127, false, 0);
  p.upDown->setPosition(500);
  EXPECT_EQ(p.upDown->position(), 127);
  p.upDown->setPosition(-3);
  EXPECT_EQ(p.upDown->position(), 0);
  p.upDown->setPosition(100);
  p.upDown->setRange(0, 50);
  EXPECT_EQ(p.upDown->position(), 50);
}

TEST(UpDown, ReadOnlyEditIgnoresTyping) {
  Pair p(1, 128, true, 7);
  QSignalSpy textSpy(p.edit, &QLineEdit::textChanged);
  QTest::keyClicks(p.edit, "93");
  QTest::keyClick(p.edit, Qt::Key_Backspace);
  QTest::keyClick(p.edit, Qt::Key_Left);
  QTest::keyClick(p.edit, Qt::Key_PageUp);
  EXPECT_EQ(p.edit->text().toStdString(), "7");
  EXPECT_EQ(p.upDown->position(), 7);
  EXPECT_EQ(textSpy.count(), 0);
}

TEST(UpDown, DetachedEditNoLongerSteps) {
  Pair p(1, 128, true, 1);
  auto* other = new QLineEdit(p.host.get());
  p.upDown->setAssociate(other);
  QTest::keyClick(p.edit, Qt::Key_Up);
  EXPECT_EQ(p.upDown->position(), 1);
  EXPECT_EQ(p.edit->text().toStdString(), "1");
  QTest::keyClick(other, Qt::Key_Up);
  EXPECT_EQ(other->text().toStdString(), "2");
}

TEST(UpDown, ArrowsTakeNoFocusAndStackUpOverDown) {
  Pair p(1, 128, true, 1);
  p.host->show();
  EXPECT_EQ(p.upDown->focusPolicy(), Qt::TabFocus);
  auto* up = p.upDown->findChild<QToolButton*>("up");
  auto* down = p.upDown->findChild<QToolButton*>("down");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(down->focusPolicy(), Qt::NoFocus);
  // Both halves fill the 15x20 widget, up on top.
  EXPECT_EQ(up->geometry(), QRect(0, 0, 15, 10));
  EXPECT_EQ(down->geometry(), QRect(0, 10, 15, 10));
}

}  // namespace
}  // namespace gsod
