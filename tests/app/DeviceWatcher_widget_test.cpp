#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <thread>

#include "app/DeviceWatcher.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/FakeClock.h"

namespace gsod {
namespace {

// A recording port that reports port changes as a JACK server would, from
// a thread of its own, or cannot report them at all.
struct ReportingService : RecordingOutService {
  using RecordingOutService::RecordingOutService;
  bool reports = true;
  std::function<void()> changed;
  void watchPorts(std::function<void()> handler) override { changed = std::move(handler); }
  bool notifiesPortChanges() const override { return reports; }
};

struct Watcher : ::testing::Test {
  test::FakeClock clock;
  ReportingService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn()};

  Watcher() {
    editor.startUp(EditorSettings{}, "");
    test::runQueueToEnd(editor.queue(), clock);
  }
  void runQueue() { test::runQueueToEnd(editor.queue(), clock); }
};

TEST_F(Watcher, AReportFromAnotherThreadRefreshesTheListOnOurs) {
  DeviceWatcher watcher(svc, nullptr, editor);
  EXPECT_FALSE(watcher.polling());
  svc.setDevices({"Synth A", "Synth B"});
  std::thread([&] { svc.changed(); }).join();
  EXPECT_EQ(editor.devices().names.size(), 1u) << "nothing runs on the reporting thread";
  QCoreApplication::processEvents();
  runQueue();
  EXPECT_EQ(editor.devices().names, (std::vector<std::string>{"Synth A", "Synth B"}));
}

TEST_F(Watcher, PollsWhereTheServiceCannotReport) {
  svc.reports = false;
  DeviceWatcher watcher(svc, nullptr, editor);
  EXPECT_TRUE(watcher.polling());
  svc.setDevices({"Synth A", "Synth B"});
  QTest::qWait(DeviceWatcher::kPollMs + DeviceWatcher::kPollMs / 2);
  runQueue();
  EXPECT_EQ(editor.devices().names.size(), 2u);

  // Reports start (a JACK server came up): the poll stops at the next look.
  svc.reports = true;
  QTest::qWait(DeviceWatcher::kPollMs + DeviceWatcher::kPollMs / 2);
  EXPECT_FALSE(watcher.polling());
}

TEST_F(Watcher, StopsTheReportsWhenItGoes) {
  {
    DeviceWatcher watcher(svc, nullptr, editor);
    EXPECT_TRUE(static_cast<bool>(svc.changed));
  }
  EXPECT_FALSE(static_cast<bool>(svc.changed));
}

}  // namespace
}  // namespace gsod
