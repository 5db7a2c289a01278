#include "midi/backends/recording/RecordingInService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "midi/MidiInputParser.h"
#include "support/HexBytes.h"

// The input service's port operations, and received bytes on their way
// from the receiving thread to the owner: whole, in order, bounded.
namespace gsod {
namespace {

using test::hexBytes;
using Kind = InputMessage::Kind;
using Reason = InputMessage::DropReason;
using Messages = std::vector<InputMessage>;

// The owner's side: takes what waits and parses it.
Messages drain(MidiInService& in, MidiInputParser& parser) {
  Messages out;
  for (const ReceivedBytes& run : in.takeReceived()) parser.feed(run, out);
  return out;
}

class RecordingIn : public ::testing::Test {
 protected:
  RecordingInService in{{.ports = {"SC-8850 MIDI 1", std::nullopt, "UM-1"}}};
  MidiInputParser parser;
};

TEST_F(RecordingIn, ListsAndOpensItsScriptedPorts) {
  ASSERT_EQ(in.portCount(), 3u);
  std::string name;
  EXPECT_EQ(in.portName(InPortIndex{2}, name), MidiResult::NoError);
  EXPECT_EQ(name, "UM-1");
  EXPECT_EQ(in.portName(InPortIndex{1}, name), MidiResult::BadDeviceId);  // its name cannot be read
  EXPECT_EQ(in.portName(InPortIndex{3}, name), MidiResult::BadDeviceId);
  EXPECT_EQ(in.portName(InPortIndex{-1}, name), MidiResult::BadDeviceId);

  EXPECT_EQ(in.open(InPortIndex{3}), MidiResult::BadDeviceId);
  EXPECT_FALSE(in.isOpen());
  in.scriptOpens({MidiResult::Allocated});
  EXPECT_EQ(in.open(InPortIndex{0}), MidiResult::Allocated);
  EXPECT_FALSE(in.isOpen());
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  EXPECT_EQ(in.openPort(), InPortIndex{0});
  ASSERT_EQ(in.open(InPortIndex{2}), MidiResult::NoError);  // the first one closes
  EXPECT_EQ(in.openPort(), InPortIndex{2});
  EXPECT_EQ(in.close(), MidiResult::NoError);
  EXPECT_EQ(in.openPort(), std::nullopt);
  EXPECT_EQ(in.close(), MidiResult::InvalHandle);

  int changes = 0;
  in.watchPorts([&] { ++changes; });
  in.setPorts({"UM-1"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(in.portCount(), 1u);
}

TEST_F(RecordingIn, DeliversOnlyWhatAnOpenPortReceivedWholeAndInOrder) {
  EXPECT_FALSE(in.inject(hexBytes("90 3C 64")));
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  for (const char* chunk : {"90 3C", "64 3E 64 F0 41 10", "42 F8 12", "40 00 7F 00 41", "F7 E0 00 40"})
    ASSERT_TRUE(in.inject(hexBytes(chunk)));
  ASSERT_EQ(in.close(), MidiResult::NoError);
  EXPECT_FALSE(in.inject(hexBytes("C0 05")));

  // What came before the close is still there to take.
  const Messages expected{{.kind = Kind::Channel, .bytes = hexBytes("90 3C 64")},
                          {.kind = Kind::Channel, .bytes = hexBytes("90 3E 64")},
                          {.kind = Kind::SysEx, .bytes = hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7")},
                          {.kind = Kind::Channel, .bytes = hexBytes("E0 00 40")}};
  EXPECT_EQ(drain(in, parser), expected);
  EXPECT_TRUE(in.takeReceived().empty());
}

TEST_F(RecordingIn, ANewPortStartsANewStream) {
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  ASSERT_TRUE(in.inject(hexBytes("90 3C 64 F0 41")));
  ASSERT_EQ(in.open(InPortIndex{2}), MidiResult::NoError);
  ASSERT_TRUE(in.inject(hexBytes("10 F7 3E 64 C0 05")));
  // Neither the SysEx nor the running status carries over to the new port.
  const Messages expected{
      {.kind = Kind::Channel, .bytes = hexBytes("90 3C 64")},
      {.kind = Kind::Dropped,
       .bytes = hexBytes("F0 41"),
       .reason = Reason::UnterminatedSysEx,
       .droppedSize = 2},
      {.kind = Kind::Dropped, .bytes = hexBytes("10"), .reason = Reason::StrayData, .droppedSize = 1},
      {.kind = Kind::Dropped, .bytes = hexBytes("F7"), .reason = Reason::StrayEnd, .droppedSize = 1},
      {.kind = Kind::Dropped, .bytes = hexBytes("3E 64"), .reason = Reason::StrayData, .droppedSize = 2},
      {.kind = Kind::Channel, .bytes = hexBytes("C0 05")}};
  EXPECT_EQ(drain(in, parser), expected);
}

TEST(RecordingInQueue, AFullQueueLosesEverythingUntilTheOwnerTakesAndSaysHowMuch) {
  RecordingInService in({.ports = {"UM-1"}, .queueBytes = 8});
  MidiInputParser parser;
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  ASSERT_TRUE(in.inject(hexBytes("90 3C 64 80 3C")));
  ASSERT_TRUE(in.inject(hexBytes("40 90 3E 64")));  // does not fit: lost
  ASSERT_TRUE(in.inject(hexBytes("80")));           // would fit, but the hole comes first
  const Messages expected{
      {.kind = Kind::Channel, .bytes = hexBytes("90 3C 64")},
      {.kind = Kind::Dropped, .bytes = hexBytes("80 3C"), .reason = Reason::Incomplete, .droppedSize = 2},
      {.kind = Kind::Dropped, .bytes = {}, .reason = Reason::Lost, .droppedSize = 5}};
  EXPECT_EQ(drain(in, parser), expected);

  ASSERT_TRUE(in.inject(hexBytes("90 40 64")));
  EXPECT_EQ(drain(in, parser), (Messages{{.kind = Kind::Channel, .bytes = hexBytes("90 40 64")}}));
}

TEST_F(RecordingIn, ABackendsLossIsOneHoleWhereItHappened) {
  int notified = 0;
  in.setArrivalNotifier([&notified] { ++notified; });
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  ASSERT_TRUE(in.inject(hexBytes("90 3C 64 80 3C")));
  ASSERT_TRUE(in.injectLoss(6));
  ASSERT_TRUE(in.injectLoss(3));
  ASSERT_TRUE(in.inject(hexBytes("90 40 64")));
  const Messages expected{
      {.kind = Kind::Channel, .bytes = hexBytes("90 3C 64")},
      {.kind = Kind::Dropped, .bytes = hexBytes("80 3C"), .reason = Reason::Incomplete, .droppedSize = 2},
      {.kind = Kind::Dropped, .bytes = {}, .reason = Reason::Lost, .droppedSize = 9},
      {.kind = Kind::Channel, .bytes = hexBytes("90 40 64")}};
  EXPECT_EQ(drain(in, parser), expected);

  // A loss with nothing after it wakes the owner on its own.
  ASSERT_TRUE(in.injectLoss(4));
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(drain(in, parser),
            (Messages{{.kind = Kind::Dropped, .bytes = {}, .reason = Reason::Lost, .droppedSize = 4}}));
}

TEST_F(RecordingIn, NotifiesOncePerTakeOnTheReceivingThread) {
  std::atomic<int> calls{0};
  std::atomic<std::thread::id> caller;
  in.setArrivalNotifier([&] {
    caller = std::this_thread::get_id();
    ++calls;
  });
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  std::thread wire([&] {
    in.inject(hexBytes("90 3C 64"));
    in.inject(hexBytes("80 3C 40"));
  });
  const std::thread::id wireId = wire.get_id();
  wire.join();
  EXPECT_EQ(calls, 1);  // a burst wakes the owner once
  EXPECT_EQ(caller.load(), wireId);

  EXPECT_EQ(drain(in, parser).size(), 2u);
  in.inject(hexBytes("90 3C 64"));
  EXPECT_EQ(calls, 2);  // after a take, the next bytes wake it again

  in.setArrivalNotifier(nullptr);
  EXPECT_EQ(drain(in, parser).size(), 1u);
  in.inject(hexBytes("80 3C 40"));
  EXPECT_EQ(calls, 2);
}

// A receiving thread pushes messages in random chunks while the owner
// takes whenever it is told to: every message arrives, whole and in order.
TEST_F(RecordingIn, KeepsOrderWhileTheOwnerTakesConcurrently) {
  constexpr int kNotes = 3000;  // the bytes fit the queue: nothing may be lost
  std::vector<std::uint8_t> wireBytes;
  Messages sent;
  for (int i = 0; i < kNotes; ++i) {
    const auto key = static_cast<std::uint8_t>(i % 0x80);
    const std::vector<std::uint8_t> note{0x90, key, static_cast<std::uint8_t>(i / 0x80)};
    wireBytes.insert(wireBytes.end(), note.begin(), note.end());
    sent.push_back({.kind = Kind::Channel, .bytes = note});
    if (i % 500 == 0) {
      const std::vector<std::uint8_t> gs = test::gsDataSet({0x40, 0x03, 0x00, key});
      wireBytes.insert(wireBytes.end(), gs.begin(), gs.end());
      sent.push_back({.kind = Kind::SysEx, .bytes = gs});
    }
  }
  ASSERT_LT(wireBytes.size(), InputQueue::kDefaultCapacityBytes);

  std::mutex m;
  std::condition_variable cv;
  bool told = false;
  in.setArrivalNotifier([&] {
    std::lock_guard lock(m);
    told = true;
    cv.notify_one();
  });
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
  std::atomic<bool> done{false};
  std::thread wire([&] {
    std::mt19937 random(7);
    for (std::size_t at = 0; at < wireBytes.size();) {
      const std::size_t n = std::min<std::size_t>(1 + random() % 40, wireBytes.size() - at);
      in.inject(std::span(wireBytes).subspan(at, n));
      at += n;
    }
    done = true;
    std::lock_guard lock(m);
    cv.notify_one();
  });
  Messages received;
  while (received.size() < sent.size()) {
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return told || done; });
      told = false;
    }
    const Messages more = drain(in, parser);
    received.insert(received.end(), more.begin(), more.end());
    if (done && more.empty()) break;
  }
  wire.join();
  const Messages rest = drain(in, parser);
  received.insert(received.end(), rest.begin(), rest.end());
  EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace gsod
