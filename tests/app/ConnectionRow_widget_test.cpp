#include <gtest/gtest.h>

#include <QTest>

#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Row = test::MainWindowFixture;
using test::readFile;
using test::writeFile;

TEST_F(Row, ChoicesReachTheEngineAndAreKept) {
  createAndSettle();
  ConnectionRow& row = *window->connectionRow;
  ASSERT_EQ(row.pacingList->count(), 3);
  // Each profile says what it waits, in its own words.
  QSet<QString> tips;
  for (int i = 0; i < 3; ++i) tips.insert(row.pacingList->itemData(i, Qt::ToolTipRole).toString());
  EXPECT_EQ(tips.size(), 3);
  EXPECT_FALSE(tips.contains(QString()));
  EXPECT_EQ(row.pacingList->currentText(), "classic");
  EXPECT_EQ(row.deviceIdEdit->value(), 17);
  EXPECT_TRUE(window->monitorPanel->isVisibleTo(window.get()));

  row.pacingList->setCurrentIndex(1);
  emit row.pacingList->activated(1);
  EXPECT_EQ(editor.pacing(), PacingProfile::module());
  row.deviceIdEdit->setValue(19);
  EXPECT_EQ(editor.moduleDeviceId().byte(), 0x12);
  row.monitorButton->click();
  EXPECT_FALSE(window->monitorPanel->isVisibleTo(window.get()));

  window->close();
  run();
  const std::string file = readFile(iniPath());
  EXPECT_NE(file.find("\r\nmonitor=0\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\ndevice_id=19\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("[pacing]\r\nprofile=module\r\n"), std::string::npos) << file;
}

// The menu's options reach the engine and the settings file; a file that
// turns the reset off starts without a message.
TEST_F(Row, OptionsMenuReachesTheEngineAndIsKept) {
  writeFile(iniPath(), "[dev]\r\nreset_on_start=0\r\n");
  create();
  run();
  EXPECT_EQ(sched(), (std::vector<std::string>{"t=0 open 0"}));
  ConnectionRow& row = *window->connectionRow;
  EXPECT_FALSE(row.resetOnStartAction->isChecked());
  EXPECT_TRUE(row.effectOffOnQuitAction->isChecked());
  EXPECT_TRUE(row.autoReconnectAction->isChecked());
  row.effectOffOnQuitAction->trigger();
  row.resetOnStartAction->trigger();
  svc.clearLog();
  window->close();
  run();
  EXPECT_TRUE(test::wire(svc).empty()) << "no assign off at quit";
  const std::string file = readFile(iniPath());
  EXPECT_NE(file.find("\r\nreset_on_start=1\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\neffect_off_on_quit=0\r\n"), std::string::npos) << file;
}

TEST_F(Row, SavedChoicesApplyBeforeStartUpSends) {
  writeFile(iniPath(), "[pacing]\r\nprofile=module\r\n[dev]\r\ndevice_id=18\r\n"
                       "[window]\r\nmonitor=0\r\n");
  create();
  run();
  EXPECT_EQ(sched(), (std::vector<std::string>{"t=0 open 0",
                                               "t=0 long F0 41 11 42 12 40 00 7F 00 41 F7",
                                               "t=50 long F0 41 11 42 12 40 03 00 11 03 29 F7"}));
  EXPECT_EQ(window->connectionRow->pacingList->currentText(), "module");
  EXPECT_EQ(window->connectionRow->deviceIdEdit->value(), 18);
  EXPECT_FALSE(window->monitorPanel->isVisibleTo(window.get()));
}

}  // namespace
}  // namespace gsod
