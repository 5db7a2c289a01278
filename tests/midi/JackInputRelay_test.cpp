#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/backends/jack/JackInputRelay.h"

// The hand-over from JACK's process thread to ours, with this test's thread
// playing the process callback: no server needed.
namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr auto kWait = std::chrono::seconds(5);
// 64 bytes: four 3-byte messages with their headers fit, a fifth does not.
constexpr std::size_t kSmallRing = 64;
constexpr std::size_t kFitting = 4;

// What the receivers were told, in order: "90 3c 64"-like hex for a
// message, "lost N" for a loss. The first message can be made to hold the
// relay's thread until release().
class Told {
 public:
  JackInputRelay::Receiver receiver() {
    return [this](std::span<const std::uint8_t> bytes) {
      std::unique_lock lock(mutex_);
      std::string line;
      for (std::uint8_t b : bytes) line += (line.empty() ? "" : " ") + std::to_string(b);
      lines_.push_back(line);
      threads_.push_back(std::this_thread::get_id());
      changed_.notify_all();
      if (holdFirst_ && lines_.size() == 1) changed_.wait_for(lock, kWait, [this] { return !holdFirst_; });
    };
  }
  JackInputRelay::LossReceiver lossReceiver() {
    return [this](std::size_t lost) {
      std::lock_guard lock(mutex_);
      lines_.push_back("lost " + std::to_string(lost));
      changed_.notify_all();
    };
  }
  void holdFirst() { holdFirst_ = true; }
  void release() {
    std::lock_guard lock(mutex_);
    holdFirst_ = false;
    changed_.notify_all();
  }
  // Waits until `n` things were told, then returns them all.
  std::vector<std::string> waitFor(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kWait, [&] { return lines_.size() >= n; });
    return lines_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::vector<std::thread::id> threads_;
  bool holdFirst_ = false;
};

Bytes note(std::uint8_t key) { return {0x90, key, 0x64}; }
std::string told(std::uint8_t key) { return "144 " + std::to_string(key) + " 100"; }

TEST(JackInputRelay, MessagesReachTheReceiverInOrderOnAThreadOfItsOwn) {
  Told log;
  JackInputRelay relay(log.receiver(), log.lossReceiver());
  relay.offer(note(1));
  relay.offer(Bytes{0xF0, 0x41, 0xF7});
  relay.endCycle();
  relay.offer(note(2));
  relay.endCycle();
  EXPECT_EQ(log.waitFor(3), (std::vector<std::string>{told(1), "240 65 247", told(2)}));
  for (std::thread::id id : log.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

// The thread held by the first message while the callback goes on: what
// does not fit is dropped, and the loss is told once, where it happened.
class JackInputRelayFull : public ::testing::Test {
 protected:
  // Fills the ring while its reader is held and drops `dropped` 3-byte
  // messages after that; returns what was told before the release.
  void fillAndDrop(JackInputRelay& relay, std::size_t dropped) {
    relay.offer(note(0));
    relay.endCycle();
    ASSERT_EQ(log.waitFor(1).size(), 1u);
    for (std::uint8_t key = 1; key <= kFitting + dropped; ++key) relay.offer(note(key));
  }
  std::vector<std::string> fitting() const {
    std::vector<std::string> lines{told(0)};
    for (std::uint8_t key = 1; key <= kFitting; ++key) lines.push_back(told(key));
    return lines;
  }

  Told log;
};

TEST_F(JackInputRelayFull, TheLossIsToldBeforeTheNextMessageThatFits) {
  log.holdFirst();
  JackInputRelay relay(log.receiver(), log.lossReceiver(), kSmallRing);
  fillAndDrop(relay, 2);
  relay.endCycle();
  log.release();
  std::vector<std::string> expected = fitting();
  ASSERT_EQ(log.waitFor(expected.size()), expected) << "no room yet to tell the loss";
  relay.offer(note(9));
  relay.endCycle();
  expected.push_back("lost 6");
  expected.push_back(told(9));
  EXPECT_EQ(log.waitFor(expected.size()), expected);
}

TEST_F(JackInputRelayFull, ALossWithNoMessageAfterItIsToldAtTheNextCycleWithRoom) {
  log.holdFirst();
  JackInputRelay relay(log.receiver(), log.lossReceiver(), kSmallRing);
  fillAndDrop(relay, 3);
  relay.endCycle();
  log.release();
  std::vector<std::string> expected = fitting();
  ASSERT_EQ(log.waitFor(expected.size()), expected);
  relay.endCycle();
  expected.push_back("lost 9");
  EXPECT_EQ(log.waitFor(expected.size()), expected);
  relay.offer(note(9));
  relay.endCycle();
  expected.push_back(told(9));
  EXPECT_EQ(log.waitFor(expected.size()), expected) << "one report for the one run of drops";
}

TEST_F(JackInputRelayFull, StopDeliversWhatTheRingHoldsAndTheLossLeftUntold) {
  log.holdFirst();
  JackInputRelay relay(log.receiver(), log.lossReceiver(), kSmallRing);
  fillAndDrop(relay, 1);
  log.release();
  relay.stop();
  std::vector<std::string> expected = fitting();
  expected.push_back("lost 3");
  EXPECT_EQ(log.waitFor(expected.size()), expected);
}

}  // namespace
}  // namespace gsod
