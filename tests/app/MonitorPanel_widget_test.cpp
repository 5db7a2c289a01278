#include <gtest/gtest.h>

#include <QTest>

#include <QClipboard>
#include <QGuiApplication>

#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Monitor = test::MainWindowFixture;
using V = std::vector<std::string>;

V rows(MonitorPanel& panel) {
  panel.flushNow();
  QAbstractItemModel* model = panel.lineView->model();
  V out;
  for (int r = 0; r < model->rowCount(); ++r)
    out.push_back(model->data(model->index(r, 0)).toString().toStdString());
  return out;
}

// Longer than the panel's batching delay.
constexpr int kSettleMs = 2 * MonitorPanel::kFlushDelayMs;

TEST_F(Monitor, ShowsPausesClearsAndCopies) {
  create();
  run();
  MonitorPanel& panel = *window->monitorPanel;
  EXPECT_TRUE(panel.flushPending()) << "new lines wait for the next refresh";
  EXPECT_EQ(rows(panel), (V{"      0 ms  F0 41 10 42 12 40 00 7F 00 41 F7  GS reset",
                            "    100 ms  F0 41 10 42 12 40 03 00 11 03 29 F7  EFX type OD1/OD2"}));

  panel.copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            editor.monitor().log().text());

  // Paused, the view holds still; what arrived meanwhile shows on resume.
  panel.pauseButton->click();
  window->ui.slider(od::Level)->setValue(3);
  run();
  QTest::qWait(kSettleMs);
  EXPECT_EQ(rows(panel).size(), 2u);
  panel.pauseButton->click();
  const V resumed = rows(panel);
  ASSERT_EQ(resumed.size(), 3u);
  EXPECT_NE(resumed[2].find("Level = 3"), std::string::npos) << resumed[2];

  panel.clearButton->click();
  EXPECT_TRUE(rows(panel).empty());
  window->ui.slider(od::Level)->setValue(4);
  run();
  const V after = rows(panel);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].find("Level = 4"), std::string::npos) << after[0];
}

TEST_F(Monitor, SavesEveryLineAsText) {
  createAndSettle();
  MonitorPanel& panel = *window->monitorPanel;
  const std::filesystem::path file = dir / "monitor.txt";
  ASSERT_TRUE(panel.saveTo(QString::fromStdString(file.string())));
  EXPECT_EQ(test::readFile(file), editor.monitor().log().text());
  EXPECT_NE(test::readFile(file).find("  GS reset\n"), std::string::npos);
  EXPECT_FALSE(panel.saveTo(QString::fromStdString((dir / "no-such-dir" / "m.txt").string())));
}

// The view holds what the log holds: the oldest rows go with the log's.
TEST_F(Monitor, RowsFollowTheBoundedLog) {
  create();
  run();
  MonitorPanel& panel = *window->monitorPanel;
  WireMonitor& monitor = editor.monitor();
  const std::uint8_t noteOn[] = {0x90, 0x30, 0x64};
  for (std::size_t i = 0; i < MonitorLog::kMaxLines; ++i) monitor.record(noteOn, MidiResult::NoError);
  const V shown = rows(panel);
  ASSERT_EQ(shown.size(), MonitorLog::kMaxLines);
  EXPECT_NE(shown.front().find("Note on 48"), std::string::npos) << shown.front();
}

}  // namespace
}  // namespace gsod
