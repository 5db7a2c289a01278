// What the window shows of what happens: MIDI learn while a slider waits
// for its knob (the frame round it, the status line's prompt, Escape, the
// menu and the wait running out), the engine's notes on the status line,
// and the window's title naming the type shown.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "midi/backends/recording/RecordingInService.h"
#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

constexpr std::uint16_t kHexaChorus = 0x0140;
const QString kDrivePrompt = QStringLiteral("Move a knob for +OD1 Drive… (Escape cancels)");

struct LearnStatus : test::MainWindowFixture {
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out"}, .queueBytes = 16}};

  void SetUp() override {
    editor.input().setService(&in);
    createAndSettle();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QString status() const { return window->connectionStatus->text(); }
  QFrame* marker() const { return window->learnIndicator->marker(); }
  // The slider's learn menu, with `act` run on it while it is open.
  void withMenu(QScrollBar* slider, const std::function<void(QMenu*)>& act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      act(menu);
      ran = true;
      if (menu->isVisible()) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, slider->rect().center(),
                            slider->mapToGlobal(slider->rect().center()));
    QApplication::sendEvent(slider, &event);
    EXPECT_TRUE(ran);
  }
  static QAction* learnAction(QMenu* menu) { return menu->findChild<QAction*>(QStringLiteral("learnAction")); }
  // As the user picks an entry: the menu closes with it chosen.
  static void choose(QMenu* menu, QAction* action) {
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  }
};

TEST_F(LearnStatus, AWaitingSliderIsFramedAndTheStatusLinePrompts) {
  QScrollBar* drive = window->ui.slider(od::Od1Drive);
  editor.input().startLearning(od::Od1Drive);
  ASSERT_NE(marker(), nullptr);
  EXPECT_TRUE(marker()->isVisible());
  EXPECT_EQ(marker()->parentWidget(), drive->parentWidget());
  EXPECT_TRUE(marker()->geometry().contains(drive->geometry())) << "round the slider";
  EXPECT_EQ(status(), kDrivePrompt);

  // Escape stops it, wherever the focus is on the window.
  window->ui.slider(od::Level)->setFocus();
  QTest::keyClick(window->ui.slider(od::Level), Qt::Key_Escape);
  EXPECT_FALSE(editor.input().learningSlider());
  EXPECT_EQ(marker(), nullptr);
  EXPECT_EQ(status(), QString()) << "the connection's status again";
}

TEST_F(LearnStatus, TheMenuStartsAndCancelsLearning) {
  QScrollBar* drive = window->ui.slider(od::Od1Drive);
  withMenu(drive, [](QMenu* menu) {
    QAction* learn = learnAction(menu);
    ASSERT_NE(learn, nullptr);
    EXPECT_EQ(learn->text(), QStringLiteral("Learn controller"));
    choose(menu, learn);
  });
  ASSERT_TRUE(editor.input().learning(od::Od1Drive));
  withMenu(drive, [](QMenu* menu) {
    QAction* cancel = learnAction(menu);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel learning"));
    choose(menu, cancel);
  });
  EXPECT_FALSE(editor.input().learningSlider());
  EXPECT_EQ(marker(), nullptr);
}

// The engine owns the wait; the window's timer wakes it when it is over.
TEST_F(LearnStatus, AWaitThatRunsOutEndsWithANote) {
  editor.input().startLearning(od::Od1Drive);
  clock.nowUs += 30'000'000;
  // Anything shown again sets the timer for what is left: nothing.
  window->ui.slider(od::Level)->setValue(100);
  QTRY_VERIFY(!editor.input().learningSlider());
  EXPECT_EQ(marker(), nullptr);
  EXPECT_EQ(status(), QStringLiteral("No knob moved for +OD1 Drive in 30 s: learning stopped"));
}

TEST_F(LearnStatus, ABuiltPagesSliderIsFramedToo) {
  editor.setEffectType(kHexaChorus);
  ASSERT_NE(window->effectPage, nullptr);
  const std::uint8_t first = editor.effectType().groups.front().offsets.front();
  editor.input().startLearning(first);
  QScrollBar* slider = window->effectPage->slider(first);
  ASSERT_NE(marker(), nullptr);
  EXPECT_EQ(marker()->parentWidget(), slider->parentWidget());
  EXPECT_TRUE(marker()->isVisible());
  editor.setEffectType(editor.catalog().defaultType().code);
  EXPECT_EQ(marker(), nullptr) << "the type's slider is not shown any more";
}

// Notes the engine makes reach the status line for a while, over the
// connection's status.
TEST_F(LearnStatus, NotesReachTheStatusLine) {
  editor.input().choose("Keys:out");
  run();
  ASSERT_TRUE(in.inject(test::hexBytes("90 3C 64")));
  ASSERT_TRUE(in.inject(std::vector<std::uint8_t>(17'049, 0xF8)));
  editor.input().receive();
  EXPECT_EQ(status(), QStringLiteral("Input too fast: 17,049 bytes lost"));

  window->ui.deviceList->setCurrentIndex(1);
  emit window->ui.deviceList->activated(1);
  EXPECT_EQ(status(), QStringLiteral("MIDI port chosen: Synth B"));
  run();
}

// A port that goes or comes back is said at once, even over a note that
// has yet to run its time; the same status told again leaves a note be.
TEST_F(LearnStatus, APortThatGoesOrComesBackTakesTheLineFromANote) {
  editor.input().choose("Keys:out");
  run();
  const QString note = QStringLiteral("Copied");
  const struct {
    std::vector<std::optional<std::string>> inputs;
    std::vector<std::optional<std::string>> outputs;
    const char* says;
  } steps[] = {
      {{}, {"Synth A", "Synth B"}, "MIDI input gone: Keys:out"},
      {{"Keys:out"}, {"Synth A", "Synth B"}, "MIDI input back: Keys:out"},
      {{"Keys:out"}, {"Synth B"}, "MIDI port gone: Synth A"},
      {{"Keys:out"}, {"Synth B", "Synth A"}, "MIDI port back and reopened: Synth A"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.says);
    emit window->soundActions->copied();
    ASSERT_EQ(status(), note);
    in.setPorts(step.inputs);
    svc.setDevices(step.outputs);
    editor.refreshDevices();
    run();
    EXPECT_EQ(status().toStdString(), step.says);
  }
  emit window->soundActions->copied();
  svc.setDevices({"Synth C", "Synth B", "Synth A"});
  editor.refreshDevices();
  run();
  EXPECT_EQ(status(), note) << "another port came, the status stayed";
}

// The window is named after the type it shows.
TEST_F(LearnStatus, TheTitleNamesTheTypeShown) {
  const struct {
    std::uint16_t type;
    const char* title;
  } cases[] = {{0x1103, "OD1/OD2"}, {kHexaChorus, "Hexa Chorus"}, {0x1103, "OD1/OD2"}};
  EXPECT_EQ(window->windowTitle(), QStringLiteral("OD1/OD2"));
  for (const auto& c : cases) {
    editor.setEffectType(c.type);
    EXPECT_EQ(window->windowTitle().toStdString(), c.title);
  }
  editor.undo();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Hexa Chorus")) << "an undo shows the type again";
}

}  // namespace
}  // namespace gsod
