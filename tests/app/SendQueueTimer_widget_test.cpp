// The queue's driver on the real event loop: it holds every step until
// the window has been painted, so the window shows before the first step
// opens a MIDI client, and it does not wait for ever for a window that is
// never painted.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>

#include "app/SendQueueTimer.h"

namespace gsod {
namespace {

// Notes whether the window has been painted when the step runs.
struct HeldQueue : ::testing::Test {
  static constexpr int kLongMs = 3'600'000;
  static constexpr int kWaitMs = 5000;

  struct PaintSeen : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      return false;
    }
  };

  SendQueue queue{&SendQueueTimer::steadyNowUs};
  SendQueueTimer timer{queue};
  QWidget window;
  PaintSeen paint;
  bool ran = false;
  bool paintedWhenRun = false;

  HeldQueue() {
    window.resize(200, 100);
    window.installEventFilter(&paint);
  }
  void enqueueStep() {
    queue.enqueue([this] {
      ran = true;
      paintedWhenRun = paint.painted;
      return SendQueue::StepResult{};
    });
  }
};

TEST_F(HeldQueue, TheFirstStepRunsOnceTheWindowHasBeenPainted) {
  enqueueStep();
  timer.startAfterFirstPaint(window, kLongMs);
  QTest::qWait(50);
  EXPECT_FALSE(ran) << "the window is not shown yet";
  EXPECT_TRUE(timer.holding());

  window.show();
  ASSERT_TRUE(QTest::qWaitFor([this] { return ran; }, kWaitMs));
  EXPECT_TRUE(paintedWhenRun);
  EXPECT_FALSE(timer.holding());

  // From then on the queue runs as it always has.
  ran = false;
  enqueueStep();
  EXPECT_TRUE(QTest::qWaitFor([this] { return ran; }, kWaitMs));
}

TEST_F(HeldQueue, AWindowNeverPaintedHoldsTheQueueOnlyUpToTheLimit) {
  enqueueStep();
  timer.startAfterFirstPaint(window, 10);
  ASSERT_TRUE(QTest::qWaitFor([this] { return ran; }, kWaitMs));
  EXPECT_FALSE(paintedWhenRun);
  EXPECT_FALSE(timer.holding());
}

}  // namespace
}  // namespace gsod
