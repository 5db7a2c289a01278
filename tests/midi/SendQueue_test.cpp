#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/SendQueue.h"
#include "support/FakeClock.h"

namespace gsod {
namespace {

using test::FakeClock;
using Step = SendQueue::StepResult;

struct Fixture : ::testing::Test {
  FakeClock clock;
  SendQueue queue{clock.fn()};
  std::vector<std::string> log;  // "name@ms"
  std::vector<std::string> messages;

  Fixture() {
    queue.onMessage = [this](const std::string& m) { messages.push_back(m); };
  }
  void step(const std::string& name, int waitMs, std::string message = {}) {
    queue.enqueue([this, name, waitMs, message]() -> Step {
      log.push_back(name + "@" + std::to_string(clock.ms()));
      return Step{waitMs, false, message};
    });
  }
};

TEST_F(Fixture, StepsRunInOrderAfterTheWaitOfTheStepBefore) {
  step("a", 100);
  step("b", 0);
  step("c", 300);
  step("d", 0);
  EXPECT_TRUE(log.empty()) << "enqueue never runs a step inline";
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@100", "c@100", "d@400"}));
}

TEST_F(Fixture, NothingRunsBeforeItsTime) {
  step("a", 100);
  step("b", 0);
  test::runQueueUntil(queue, clock, 99'999);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
  test::runQueueUntil(queue, clock, 100'000);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@100"}));
}

TEST_F(Fixture, StepsQueuedWhileWaitingGoBehind) {
  step("a", 200);
  test::runQueueFor(queue, clock, 50);
  step("late", 0);
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "late@200"}));
}

TEST_F(Fixture, IdleQueueRunsANewStepAtOnce) {
  step("a", 10);
  test::runQueueToEnd(queue, clock);
  clock.nowUs = 5'000'000;
  step("b", 0);
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@5000"}));
}

TEST_F(Fixture, RepeatingStepStaysAtTheHead) {
  int attempts = 0;
  queue.enqueue([&]() -> Step {
    ++attempts;
    log.push_back("try@" + std::to_string(clock.ms()));
    return Step{500, attempts < 3, {}};
  });
  step("after", 0);
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"try@0", "try@500", "try@1000", "after@1500"}));
}

TEST_F(Fixture, MessagePausesTheQueueUntilClosed) {
  step("a", 0, "error3");
  step("b", 0);
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(messages, (std::vector<std::string>{"error3"}));
  EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
  EXPECT_TRUE(queue.paused());
  EXPECT_FALSE(queue.pump().has_value()) << "a paused queue asks for no timer";

  clock.nowUs = 7'000'000;  // the user reads the box for 7 s
  queue.messageClosed();
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@7000"}));
}

TEST_F(Fixture, BoxesComeOneAtATime) {
  step("a", 0, "first");
  step("b", 0, "second");
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(messages, (std::vector<std::string>{"first"}));
  queue.messageClosed();
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(messages, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Fixture, ScheduleChangeIsSignalledForNewWorkAndResume) {
  int changes = 0;
  queue.onScheduleChanged = [&] { ++changes; };
  step("a", 0, "box");
  EXPECT_EQ(changes, 1);
  test::runQueueToEnd(queue, clock);
  queue.messageClosed();
  EXPECT_EQ(changes, 2);
}

TEST_F(Fixture, StepQueuedFromAStepRunsAfterItInTheSamePump) {
  queue.enqueue([&]() -> Step {
    log.push_back("outer@" + std::to_string(clock.ms()));
    step("inner", 0);
    return {};
  });
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@0", "inner@0"}));
}

// A step waiting for something that came goes at once; a wait already
// over is left alone.
TEST_F(Fixture, WakeEndsTheWaitOfTheStepThatRanLast) {
  int changes = 0;
  queue.onScheduleChanged = [&] { ++changes; };
  bool came = false;
  queue.enqueue([&]() -> Step {
    log.push_back("await@" + std::to_string(clock.ms()));
    return came ? Step{} : Step{300, true, {}};
  });
  step("next", 0);
  test::runQueueFor(queue, clock, 120);
  came = true;
  changes = 0;
  queue.wake();
  EXPECT_EQ(changes, 1);
  test::runQueueToEnd(queue, clock);
  EXPECT_EQ(log, (std::vector<std::string>{"await@0", "await@120", "next@120"}));

  queue.wake();
  EXPECT_EQ(changes, 1) << "nothing was waiting";
}

}  // namespace
}  // namespace gsod
