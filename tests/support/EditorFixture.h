#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/EditorObserver.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "midi/SendQueue.h"
#include "settings/EditorSettings.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"

namespace gsod::test {

// The editor engine on a recording port and a fake clock, watched by an
// observer that records what the engine tells its view. A message stays
// shown, and the queue paused, until the test closes it.
struct EditorFixture : ::testing::Test {
  struct RecordingObserver : EditorObserver {
    explicit RecordingObserver(EditorFixture& fixture) : fixture_(fixture) {}
    void showMessage(const std::string& text) override {
      fixture_.messages.push_back(text);
      fixture_.openBoxes.push_back([e = &fixture_.editor] { e->messageClosed(); });
    }
    void toneChanged() override { ++toneChanges; }
    void devicesChanged() override { ++deviceChanges; }
    void statusNote(const std::string& text) override { notes.push_back(text); }
    void learningChanged() override { ++learningChanges; }
    void shutDownDone() override { fixture_.shutdownDone = true; }
    int toneChanges = 0;
    int deviceChanges = 0;
    int learningChanges = 0;
    // The status line's notes, in order.
    std::vector<std::string> notes;

   private:
    EditorFixture& fixture_;
  };

  FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  SendQueue& queue = editor.queue();
  // Every message shown, in order, and a way to close each still open.
  std::vector<std::string> messages;
  std::vector<std::function<void()>> openBoxes;
  bool shutdownDone = false;
  RecordingObserver observer{*this};

  EditorFixture() { editor.setObserver(&observer); }
  ~EditorFixture() override { editor.setObserver(nullptr); }

  // Runs the queue until it is empty or waits on a message.
  void run() { ASSERT_TRUE(runQueueToEnd(queue, clock)); }
  void closeBox() {
    ASSERT_FALSE(openBoxes.empty());
    auto closed = std::move(openBoxes.front());
    openBoxes.erase(openBoxes.begin());
    closed();
  }
  // What ran so far is not the test's business: settle and forget it.
  void settle() {
    run();
    svc.clearLog();
  }
  void startAndSettle(const EditorSettings& saved = {}) {
    editor.startUp(saved, {});
    settle();
  }
  std::vector<std::string> sched(bool withPrepare = false) const {
    return schedule(svc, withPrepare);
  }
  std::vector<std::string> wireSince(std::int64_t sinceMs) const {
    return test::wireSince(svc, sinceMs);
  }
};

}  // namespace gsod::test
