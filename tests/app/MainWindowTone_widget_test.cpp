#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <fstream>

#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Tone = test::MainWindowFixture;
using V = std::vector<std::string>;

TEST_F(Tone, ProgramUpShowsTheNameAndSendsTheWholeSelection) {
  startAndSettle();
  window->ui.programUpDown->stepUp();
  EXPECT_EQ(window->ui.programEdit->text(), "2");
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 2");
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 01"}));
  EXPECT_EQ(sched().front().substr(0, 6), "t=200 ") << "back to back, no wait";
  EXPECT_EQ(sched().back().substr(0, 6), "t=200 ");
}

TEST_F(Tone, ProgramWrapsAndBankStops) {
  startAndSettle();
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

TEST_F(Tone, MapAndBankPickTheColumn) {
  startAndSettle();
  window->ui.toneMapList->setCurrentIndex(3);
  emit window->ui.toneMapList->activated(3);  // SC-55
  for (int i = 0; i < 8; ++i) window->ui.bankUpDown->stepUp();
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1w");
  run();
  svc.clearLog();
  window->ui.sourcePanSlider->setValue(0);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 00", "B0 20 01", "B0 00 08", "C0 00"}));
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1w");
}

TEST_F(Tone, UnnamedEntryEmptiesTheNameButStillSends) {
  startAndSettle();
  window->ui.bankUpDown->stepUp();  // bank 1
  EXPECT_EQ(window->ui.toneNameEdit->text(), "UprightPiano");
  window->ui.toneMapList->setCurrentIndex(2);
  emit window->ui.toneMapList->activated(2);  // SC-88
  EXPECT_EQ(window->ui.toneNameEdit->text(), "");
  run();
  EXPECT_EQ(test::wire(svc).size(), 8u);
}

TEST_F(Tone, SavedMapZeroShowsColumnZeroAndSendsZero) {
  std::ofstream(iniPath(), std::ios::binary) << "[dev]\r\nmap=0\r\n";
  startAndSettle();
  for (int i = 0; i < 24; ++i) window->ui.programUpDown->stepUp();  // program 25
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Nylon-str.Gt.");
  EXPECT_EQ(window->ui.toneMapList->currentText(), "SC-8850");
  run();
  svc.clearLog();
  window->ui.sourcePanSlider->setValue(65);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 41", "B0 20 00", "B0 00 00", "C0 18"}));
}

TEST_F(Tone, AmpersandIsShownAsItself) {
  startAndSettle();
  for (int i = 0; i < 87; ++i) window->ui.programUpDown->stepUp();  // program 88
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Bass& Lead");
  EXPECT_TRUE(window->ui.toneNameEdit->isReadOnly());
}

// ---- play keys ----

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

TEST_F(Tone, PlayKeySequencesSendTheExpectedBytes) {
  const V sel{"B0 0A 40", "B0 20 04", "B0 00 00", "C0 00"};
  auto with = [&](V head, V tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const struct {
    const char* what;
    std::vector<Key> keys;
    V wire;
  } cases[] = {
      {"press and release A", {{Key::Down, Qt::Key_A}, {Key::Up, Qt::Key_A}},
       with(sel, {"90 30 64", "80 30 7F", "80 30 7F"})},
      {"auto-repeat sends nothing more",
       {{Key::Down, Qt::Key_A}, {Key::RepeatUp, Qt::Key_A}, {Key::RepeatDown, Qt::Key_A},
        {Key::RepeatUp, Qt::Key_A}, {Key::RepeatDown, Qt::Key_A}, {Key::Up, Qt::Key_A}},
       with(sel, {"90 30 64", "80 30 7F", "80 30 7F"})},
      {"two keys held, first released",
       {{Key::Down, Qt::Key_A}, {Key::Down, Qt::Key_K}, {Key::Up, Qt::Key_A},
        {Key::RepeatDown, Qt::Key_K}, {Key::Up, Qt::Key_K}},
       with(with(sel, {"90 30 64"}),
            with(sel, {"90 3C 64", "80 30 7F", "80 30 7F", "80 3C 7F", "80 3C 7F"}))},
      {"other key before any play key ends note 48", {{Key::Up, Qt::Key_Shift}}, {"80 30 7F"}},
      {"other key after W ends W's note",
       {{Key::Down, Qt::Key_W}, {Key::Up, Qt::Key_W}, {Key::Up, Qt::Key_Left}},
       with(sel, {"90 31 64", "80 31 7F", "80 31 7F", "80 31 7F"})},
      {"Shift+A is A",
       {{Key::Down, Qt::Key_A, Qt::ShiftModifier}, {Key::Up, Qt::Key_A, Qt::ShiftModifier}},
       with(sel, {"90 30 64", "80 30 7F", "80 30 7F"})},
  };
  for (const auto& c : cases) {
    window.reset();
    svc.clearLog();
    startAndSettle();
    for (const Key& k : c.keys) send(window.get(), k);
    run();
    EXPECT_EQ(test::wire(svc), c.wire) << c.what;
  }
}

TEST_F(Tone, LosingActivationEndsHeldNotes) {
  startAndSettle();
  send(window.get(), {Key::Down, Qt::Key_A});
  send(window.get(), {Key::Down, Qt::Key_D});
  run();
  svc.clearLog();
  QEvent deactivate(QEvent::ActivationChange);
  QApplication::sendEvent(window.get(), &deactivate);
  run();
  EXPECT_EQ(test::wire(svc), (V{"80 30 7F", "80 34 7F"}));
  svc.clearLog();
  send(window.get(), {Key::Down, Qt::Key_A});  // a new press starts again
  run();
  EXPECT_EQ(test::wire(svc).back(), "90 30 64");
}

TEST_F(Tone, KeysReachTheFocusedControlUnchanged) {
  startAndSettle();
  window->show();
  QScrollBar* drive = window->ui.effectSliders[1];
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
