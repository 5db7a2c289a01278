// Thru's way to the port: short messages at once, exclusive ones paced,
// and no more of them waiting than the bound, drops told once per run.
#include "editor/ThruSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gs/GsMessages.h"
#include "midi/MidiPort.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"

namespace gsod {
namespace {

using test::hexBytes;
using Lines = std::vector<std::string>;

// On an open port with the module's pacing (40 ms after an exclusive
// message, 50 ms after a reset).
struct ThruSenderFixture : ::testing::Test {
  test::FakeClock clock;
  SendQueue queue{clock.fn()};
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  MidiPort port{svc, queue};
  ThruSender thru{port};
  int droppingTold = 0;
  std::vector<ThruSender::Drops> dropped;

  ThruSenderFixture() {
    port.setPacing(PacingProfile::module());
    port.openOutput(nullptr, nullptr);
    run();
    svc.clearLog();
    thru.onDropping = [this] { ++droppingTold; };
    thru.onDropped = [this](const ThruSender::Drops& d) { dropped.push_back(d); };
  }
  void run() { ASSERT_TRUE(test::runQueueToEnd(queue, clock)); }
  std::size_t exclusiveSent() const {
    std::size_t n = 0;
    for (const auto& c : svc.calls()) n += c.op == RecordingOutService::Op::Long;
    return n;
  }
};

TEST_F(ThruSenderFixture, ShortMessagesAtOnceExclusiveOnesPacedAResetLonger) {
  const auto value = GsMessages::effectValue(GsDeviceId{}, 0x04, 0x30);
  const auto gmOn = hexBytes("F0 7E 7F 09 01 F7");
  port.sendExclusive(value, 200);
  test::runQueueFor(queue, clock, 10);
  thru.send({.immediate = {hexBytes("90 3C 64"), hexBytes("C0 05")},
             .paced = {value, GsMessages::gsReset(GsDeviceId{}), gmOn, value}});
  port.sendShort(0xB0, 0x07, 0x64);
  run();
  EXPECT_EQ(test::schedule(svc),
            (Lines{"t=0 long F0 41 10 42 12 40 03 04 30 09 F7", "t=10 short 90 3C 64",
                   "t=10 short C0 05", "t=200 long F0 41 10 42 12 40 03 04 30 09 F7",
                   "t=240 long F0 41 10 42 12 40 00 7F 00 41 F7", "t=290 long F0 7E 7F 09 01 F7",
                   "t=330 long F0 41 10 42 12 40 03 04 30 09 F7", "t=370 short B0 07 64"}));
}

// A thru message may change anything on the module: an edit made after it
// queues behind it rather than merging into a message queued before it.
TEST_F(ThruSenderFixture, EditAfterThruSysExDoesNotOvertakeIt) {
  auto block = [](std::uint8_t v) { return GsMessages::effectValue(GsDeviceId{}, 0x04, v); };
  port.sendParameterBlock(block(0x30), 0, "drive");
  thru.send({.paced = {block(0x10)}});
  port.sendParameterBlock(block(0x31), 0, "drive");
  run();
  EXPECT_EQ(test::wire(svc),
            (Lines{test::hex(block(0x30)), test::hex(block(0x10)), test::hex(block(0x31))}));
}

// A flood: what is past the bound is dropped, the start of the drops told
// at once and their sum once none waits; the next message passes again,
// and notes never wait behind the backlog.
TEST_F(ThruSenderFixture, AFloodKeepsAtMostTheBoundWaitingAndTellsItsDropsOnce) {
  const auto message = hexBytes("F0 43 10 4C 00 00 7E 00 F7");
  constexpr int kExtra = 10;
  for (int i = 0; i < ThruSender::kMaxWaiting + kExtra; ++i) thru.send({.paced = {message}});
  EXPECT_EQ(thru.waiting(), ThruSender::kMaxWaiting);
  EXPECT_EQ(droppingTold, 1);
  EXPECT_TRUE(dropped.empty()) << "the run goes on while the backlog is full";
  thru.send({.immediate = {hexBytes("90 3C 64")}});
  EXPECT_EQ(test::wire(svc).back(), "90 3C 64");

  // One goes out, one more fits; the run lasts until none waits.
  test::runQueueFor(queue, clock, 1);
  thru.send({.paced = {message}});
  thru.send({.paced = {message}});
  EXPECT_EQ(thru.waiting(), ThruSender::kMaxWaiting);
  run();
  EXPECT_EQ(exclusiveSent(), std::size_t{ThruSender::kMaxWaiting} + 1);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].messages, std::size_t{kExtra} + 1);
  EXPECT_EQ(dropped[0].bytes, (kExtra + 1) * message.size());
  EXPECT_EQ(droppingTold, 1);

  thru.send({.paced = {message}});
  run();
  EXPECT_EQ(exclusiveSent(), std::size_t{ThruSender::kMaxWaiting} + 2);
  EXPECT_EQ(droppingTold, 1);
  EXPECT_EQ(dropped.size(), 1u);
}

}  // namespace
}  // namespace gsod
