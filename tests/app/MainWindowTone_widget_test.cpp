// The tone controls and the key preview: up-downs and lists reach the
// engine, the name the engine gives is shown, and key events of the whole
// window reach the play keys without being taken from the focused control.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <algorithm>

#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Tone = test::MainWindowFixture;
using V = std::vector<std::string>;

TEST_F(Tone, ProgramUpReachesTheEngineAndShowsTheName) {
  createAndSettle();
  window->ui.programUpDown->stepUp();
  EXPECT_EQ(window->ui.programEdit->text(), "2");
  EXPECT_EQ(editor.tone().program, 2);
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 2");
}

TEST_F(Tone, ProgramWrapsAndBankStops) {
  createAndSettle();
  window->ui.programUpDown->stepDown();  // 1 -> 128
  EXPECT_EQ(window->ui.programEdit->text(), "128");
  EXPECT_EQ(editor.tone().program, 128);
  window->ui.programUpDown->stepUp();  // 128 -> 1
  EXPECT_EQ(editor.tone().program, 1);
  window->ui.bankUpDown->stepDown();  // stays at 0: nothing
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 7F", "B0 0A 40",
                                "B0 20 04", "B0 00 00", "C0 00"}));
  for (int i = 0; i < 130; ++i) window->ui.bankUpDown->stepUp();
  EXPECT_EQ(window->ui.bankEdit->text(), "127");
  EXPECT_EQ(editor.tone().bank, 127);
}

TEST_F(Tone, ToneMapListShowsTheNewestModuleFirst) {
  createAndSettle();
  for (const auto& [position, toneMap] : {std::pair{3, 1}, {2, 2}, {1, 3}, {0, 4}}) {
    window->ui.toneMapList->setCurrentIndex(position);
    emit window->ui.toneMapList->activated(position);
    EXPECT_EQ(editor.tone().toneMap, toneMap) << window->ui.toneMapList->currentText().toStdString();
  }
}

TEST_F(Tone, MapAndBankPickTheShownName) {
  createAndSettle();
  window->ui.toneMapList->setCurrentIndex(3);
  emit window->ui.toneMapList->activated(3);  // SC-55
  for (int i = 0; i < 8; ++i) window->ui.bankUpDown->stepUp();
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1w");
  window->ui.sourcePanSlider->setValue(0);
  EXPECT_EQ(editor.tone().pan, 0);
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1w");
}

TEST_F(Tone, UnnamedEntryEmptiesTheShownName) {
  createAndSettle();
  window->ui.bankUpDown->stepUp();  // bank 1
  EXPECT_EQ(window->ui.toneNameEdit->text(), "UprightPiano");
  window->ui.toneMapList->setCurrentIndex(2);
  emit window->ui.toneMapList->activated(2);  // SC-88
  EXPECT_EQ(window->ui.toneNameEdit->text(), "");
}

TEST_F(Tone, AmpersandIsShownAsItself) {
  createAndSettle();
  for (int i = 0; i < 87; ++i) window->ui.programUpDown->stepUp();  // program 88
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Bass& Lead");
  EXPECT_TRUE(window->ui.toneNameEdit->isReadOnly());
}

// ---- key preview ----

struct Key {
  enum { Down, Up, RepeatDown, RepeatUp } kind;
  int key;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

void send(QWidget* w, const Key& k) {
  const bool press = k.kind == Key::Down || k.kind == Key::RepeatDown;
  const bool repeat = k.kind == Key::RepeatDown || k.kind == Key::RepeatUp;
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, k.mods, QString(), repeat);
  QApplication::sendEvent(w, &e);
}

TEST_F(Tone, KeyEventsReachThePlayKeysWithTheirRepeatFlag) {
  const V sel{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 00"};
  auto with = [&](V head, V tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const V pressAndRelease = with(sel, {"90 30 64", "80 30 7F"});
  const struct {
    const char* what;
    std::vector<Key> keys;
    V wire;
  } cases[] = {
      {"press and release A", {{Key::Down, Qt::Key_A}, {Key::Up, Qt::Key_A}}, pressAndRelease},
      {"auto-repeat sends nothing more",
       {{Key::Down, Qt::Key_A}, {Key::RepeatUp, Qt::Key_A}, {Key::RepeatDown, Qt::Key_A},
        {Key::Up, Qt::Key_A}},
       pressAndRelease},
      {"Shift+A is A",
       {{Key::Down, Qt::Key_A, Qt::ShiftModifier}, {Key::Up, Qt::Key_A, Qt::ShiftModifier}},
       pressAndRelease},
  };
  for (const auto& c : cases) {
    window.reset();
    svc.clearLog();
    createAndSettle();
    for (const Key& k : c.keys) send(window.get(), k);
    run();
    EXPECT_EQ(test::wire(svc), c.wire) << c.what;
  }
}

TEST_F(Tone, LosingActivationEndsHeldNotes) {
  createAndSettle();
  send(window.get(), {Key::Down, Qt::Key_A});
  send(window.get(), {Key::Down, Qt::Key_D});
  settle();
  QEvent deactivate(QEvent::ActivationChange);
  QApplication::sendEvent(window.get(), &deactivate);
  run();
  EXPECT_EQ(test::wire(svc), (V{"80 30 7F", "80 34 7F"}));
}

TEST_F(Tone, KeysReachTheFocusedControlUnchanged) {
  createAndSettle();
  window->show();
  QScrollBar* drive = window->ui.slider(od::Od1Drive);
  ASSERT_NE(drive, nullptr);
  drive->setFocus();
  QTest::keyClick(drive, Qt::Key_Right);
  EXPECT_EQ(drive->value(), 49) << "the control still gets the key";
  QTest::keyClick(drive, Qt::Key_A);
  run();
  const V w = test::wire(svc);
  EXPECT_NE(std::find(w.begin(), w.end(), "90 30 64"), w.end()) << "and the window saw A";
  window->hide();
}

}  // namespace
}  // namespace gsod
