#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "midi/SendQueue.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"

namespace gsod::test {

// A main window on a recording port and a fake clock. Message boxes are
// recorded; the queue stays paused until the test closes them.
struct MainWindowFixture : ::testing::Test {
  FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  SendQueue& queue = editor.queue();
  std::vector<std::string> messages;
  std::vector<std::function<void()>> openBoxes;
  std::filesystem::path dir;
  bool shutdownDone = false;
  std::unique_ptr<MainWindow> window;

  MainWindowFixture() {
    dir = std::filesystem::temp_directory_path() /
          ("gsod-mw-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~MainWindowFixture() override {
    window.reset();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path iniPath() const { return dir / "gs-od-editor.ini"; }

  void create(bool withSettings = true) {
    MainWindowDeps deps;
    deps.editor = &editor;
    deps.showMessage = [this](QWidget*, const QString& text, std::function<void()> closed) {
      messages.push_back(text.toStdString());
      openBoxes.push_back(std::move(closed));
    };
    deps.dismissMessages = [this] {
      while (!openBoxes.empty()) closeBox();
    };
    if (withSettings) deps.settingsPath = iniPath();
    deps.onShutdownDone = [this] { shutdownDone = true; };
    window = std::make_unique<MainWindow>(std::move(deps));
  }

  // Runs the queue until it is empty or waits on a box.
  void run() { ASSERT_TRUE(runQueueToEnd(queue, clock)); }
  void closeBox() {
    ASSERT_FALSE(openBoxes.empty());
    auto closed = std::move(openBoxes.front());
    openBoxes.erase(openBoxes.begin());
    closed();
  }
  // Start-up to its end, then forget what it sent.
  void startAndSettle() {
    create();
    run();
    svc.clearLog();
  }
  std::vector<std::string> sched(bool withPrepare = false) const {
    return schedule(svc, withPrepare);
  }
  // The wire as offsets from `since`.
  std::vector<std::string> wireSince(std::int64_t sinceMs) const {
    std::vector<std::string> out;
    for (const auto& c : svc.calls())
      if ((c.op == RecordingOutService::Op::Short || c.op == RecordingOutService::Op::Long) &&
          c.result == MidiResult::NoError)
        out.push_back("+" + std::to_string(c.atUs / 1000 - sinceMs) + " " + hex(c.bytes));
    return out;
  }
};

}  // namespace gsod::test
