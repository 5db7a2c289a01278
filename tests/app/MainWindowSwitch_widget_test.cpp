// The device list: a user's pick switches the engine, a program's
// selection does not.
#include <gtest/gtest.h>

#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Switch = test::MainWindowFixture;

void pick(MainWindow& w, int index) {
  w.ui.deviceList->setCurrentIndex(index);
  emit w.ui.deviceList->activated(index);
}

TEST_F(Switch, PickedEntrySwitchesTheEngineAndTheToneNameIsShown) {
  createAndSettle();
  pick(*window, 1);
  run();
  EXPECT_EQ(svc.openDevice(), 1u);
  EXPECT_EQ(editor.openPort(), PortIndex{1});
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 1);
  EXPECT_EQ(window->ui.toneNameEdit->text(), "Piano 1");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Switch, ProgramCodeSelectionRunsNoSwitch) {
  createAndSettle();
  window->ui.deviceList->setCurrentIndex(1);
  run();
  EXPECT_TRUE(sched().empty());
}

}  // namespace
}  // namespace gsod
