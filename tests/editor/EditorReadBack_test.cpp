// Reading the effect back through the editor: the module's answers become
// one step the window shows without sending it back; a module that does
// not answer changes nothing and says where it stopped.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/CallLog.h"
#include "support/ConnectionObserver.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"
#include "support/ReaderRig.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
using Op = RecordingOutService::Op;

constexpr int kReplyDelayMs = 10;

struct EditorReadBack : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {"Module:out"}}};
  Editor editor{svc, clock.fn()};
  test::ConnectionObserver seen;
  test::ModuleImage module = test::odModule();

  EditorReadBack() {
    seen.editor = &editor;
    editor.setObserver(&seen);
    editor.input().setService(&in);
    editor.setPacing(PacingProfile::module());
  }
  ~EditorReadBack() override { editor.setObserver(nullptr); }

  void start(bool resetOnStart = true) {
    editor.setResetOnStart(resetOnStart);
    editor.input().choose("Module:out");
    editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
  }
  std::vector<std::vector<std::uint8_t>> requests() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& c : svc.calls())
      if (c.op == Op::Long && c.bytes.size() > 4 && c.bytes[4] == 0x11) out.push_back(c.bytes);
    return out;
  }
  // Runs the queue as a timer would, the module answering each request
  // (when `answers`) a little later through the input.
  void runWithModule(bool answers = true) {
    std::size_t answered = requests().size();
    for (;;) {
      const auto next = editor.queue().pump();
      if (requests().size() > answered) {
        answered = requests().size();
        test::runQueueFor(editor.queue(), clock, kReplyDelayMs);
        if (auto reply = test::replyTo(module, requests().back()); reply && answers) {
          ASSERT_TRUE(in.inject(*reply));
          editor.input().receive();
        }
        continue;
      }
      if (!next) break;
      if (*next > clock.nowUs) clock.nowUs = *next;
    }
  }
  // Everything that went out but the data requests.
  V otherThanRequests(std::size_t fromCall) const {
    V out;
    for (std::size_t i = fromCall; i < svc.calls().size(); ++i) {
      const auto& c = svc.calls()[i];
      if ((c.op == Op::Long || c.op == Op::Short) && !(c.bytes.size() > 4 && c.bytes[4] == 0x11))
        out.push_back(test::hex(c.bytes));
    }
    return out;
  }
};

TEST_F(EditorReadBack, WindowTakesWhatTheModuleHoldsAsOneStepAndSendsNothingBack) {
  start();
  runWithModule();
  module[test::effectAt(od::Od1Drive)] = 0x10;
  module[test::effectAt(od::Od2Pan)] = 0x00;
  module[test::assignAt(3)] = 1;
  const std::size_t from = svc.calls().size();
  const std::size_t steps = editor.history().undoCount();
  editor.input().readBack();
  EXPECT_TRUE(editor.input().readingBack());
  runWithModule();

  EXPECT_FALSE(editor.input().readingBack());
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 0x10);
  EXPECT_EQ(editor.sound().value(od::Od2Pan), 0x00);
  EXPECT_TRUE(editor.sound().assigned(GsPart(3)));
  EXPECT_EQ(editor.history().undoCount(), steps + 1);
  EXPECT_TRUE(otherThanRequests(from).empty()) << "only the requests go out";
  EXPECT_TRUE(seen.boxes.empty());
  // The block, then sixteen assigns, 40 ms apart.
  EXPECT_EQ(seen.notes, (V{"Read 38 settings in 0.7 s"}));
}

// Under the classic pacing the requests go 100 ms apart; a read cut
// short says nothing on the status line.
TEST_F(EditorReadBack, TheStatusLineSaysWhenAReadIsDone) {
  editor.setPacing(PacingProfile::classic());
  start();
  runWithModule();
  // The user reads once start-up's last wait is over.
  clock.nowUs = std::max(clock.nowUs, editor.queue().readyAt());
  editor.input().readBack();
  runWithModule();
  editor.input().readBack();
  test::runQueueFor(editor.queue(), clock, 5);
  editor.input().cancelReadBack();
  runWithModule();
  EXPECT_EQ(seen.notes, (V{"Read 38 settings in 1.7 s"}));
}

TEST_F(EditorReadBack, NoReplyChangesNothingAndSaysWhere) {
  start();
  runWithModule();
  const EffectSound before = editor.sound();
  editor.input().readBack();
  runWithModule(false);
  EXPECT_EQ(editor.sound(), before);
  EXPECT_EQ(seen.boxes, (V{"No reply from the module at 40 03 00. Is its MIDI OUT connected to "
                           "Module:out?"}));
  EXPECT_EQ(requests().size(), 2u) << "the block, then the type alone, then nothing";
  EXPECT_TRUE(seen.notes.empty());
}

// What the window shows changed while the module was read: the older
// values read would undo it, so nothing is taken and the user is told.
TEST_F(EditorReadBack, ASoundChangedWhileReadingIsKept) {
  start();
  runWithModule();
  editor.input().readBack();
  test::runQueueFor(editor.queue(), clock, 5);
  editor.setParameter(od::Level, 0x21);
  const EffectSound edited = editor.sound();
  runWithModule();
  EXPECT_EQ(editor.sound(), edited);
  EXPECT_EQ(seen.boxes, (V{"The sound changed while it was read. Nothing was taken; read again to "
                           "take the module's."}));
}

TEST_F(EditorReadBack, WithoutAnInputItAsksForOne) {
  editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
  runWithModule();
  editor.input().readBack();
  runWithModule();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(seen.boxes.size(), 1u);
}

TEST_F(EditorReadBack, AttachingWithoutResetReadsTheModuleInstead) {
  module[test::effectAt(od::Level)] = 0x33;
  start(false);
  runWithModule();
  EXPECT_TRUE(otherThanRequests(0).empty()) << "no reset, no sound sent";
  EXPECT_FALSE(requests().empty());
  EXPECT_EQ(editor.sound().value(od::Level), 0x33);
}

}  // namespace
}  // namespace gsod
