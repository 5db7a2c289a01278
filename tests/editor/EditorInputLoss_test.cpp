// What arrives and is lost on its way, to a flood at the input or behind
// the pacing on thru's way out, shows as one "Dropped" line in the
// monitor and one passing note on the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/ThruSender.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"

namespace gsod {
namespace {

constexpr const char* kInput = "Seq:out";

struct NoteObserver : EditorObserver {
  std::vector<std::string> notes;
  void showMessage(const std::string&) override {}
  void statusNote(const std::string& text) override { notes.push_back(text); }
};

struct EditorInputLoss : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  // Room for a burst of a few messages at a time, not for a flood.
  RecordingInService in{RecordingInOptions{.ports = {kInput}, .queueBytes = 64}};
  Editor editor{svc, clock.fn()};
  NoteObserver observer;

  EditorInputLoss() {
    editor.setObserver(&observer);
    editor.input().setService(&in);
    editor.input().choose(kInput);
    editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    run();
    svc.clearLog();
  }
  ~EditorInputLoss() override { editor.setObserver(nullptr); }
  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  std::vector<std::string> droppedLines() {
    std::vector<std::string> out;
    const MonitorLog& log = editor.monitor().log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log.at(i).meaning.starts_with("Dropped")) out.push_back(log.at(i).meaning);
    return out;
  }
};

// A sequencer's exclusive messages, far faster than the classic pacing
// lets them out: the bound's worth reaches the module, the rest is one
// line once the backlog is gone.
TEST_F(EditorInputLoss, ThruFallingBehindThePacingDropsWhatIsPastTheBound) {
  const std::string message = "F0 43 10 4C 00 00 7E 00 F7";
  constexpr int kExtra = 30;
  for (int i = 0; i < ThruSender::kMaxWaiting + kExtra; ++i) {
    ASSERT_TRUE(in.inject(test::hexBytes(message)));
    editor.input().receive();
  }
  EXPECT_EQ(observer.notes.size(), 1u);
  EXPECT_TRUE(droppedLines().empty()) << "told once the backlog is gone";
  run();
  EXPECT_EQ(test::wire(svc).size(), std::size_t{ThruSender::kMaxWaiting});
  EXPECT_EQ(droppedLines(), std::vector<std::string>{
                                "Dropped, thru behind the pacing, exclusive messages: " +
                                std::to_string(kExtra * test::hexBytes(message).size()) + " bytes"});
  EXPECT_EQ(observer.notes.size(), 1u);
}

TEST_F(EditorInputLoss, AFloodAtTheInputIsNotedOnTheStatusLine) {
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(in.inject(test::hexBytes("B0 07 64")));
  editor.input().receive();
  EXPECT_EQ(droppedLines().size(), 1u);
  EXPECT_EQ(observer.notes.size(), 1u);
}

}  // namespace
}  // namespace gsod
