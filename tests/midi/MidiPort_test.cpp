#include <gtest/gtest.h>

#include "gs/GsMessages.h"
#include "midi/MidiPort.h"
#include "midi/PortMessages.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;
using test::schedule;
using V = std::vector<std::string>;

struct PortFixture : ::testing::Test {
  test::FakeClock clock;
  SendQueue queue{clock.fn()};
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  MidiPort port{svc, queue};
  std::vector<std::string> messages;

  PortFixture() {
    queue.onMessage = [this](const std::string& m) { messages.push_back(m); };
  }
  void openNow() {
    svc.open(0);
    svc.clearLog();
  }
  void run() { ASSERT_TRUE(test::runQueueToEnd(queue, clock)); }
};

TEST_F(PortFixture, FillDeviceListSkipsDevicesWhoseNameQueryFails) {
  svc.setDevices({"Zero", std::nullopt, "Two"});
  const DeviceList list = port.fillDeviceList();
  EXPECT_EQ(list.names, (V{"Zero", "Two"}));
  EXPECT_EQ(list.ports, (std::vector<PortIndex>{PortIndex{0}, PortIndex{2}}));
}

TEST_F(PortFixture, FillDeviceListStopsAtTheTableSize) {
  std::vector<std::optional<std::string>> many;
  for (int i = 0; i < 140; ++i) many.push_back("Port " + std::to_string(i));
  svc.setDevices(many);
  const DeviceList list = port.fillDeviceList();
  EXPECT_EQ(list.names.size(), 129u);
  EXPECT_EQ(list.ports.back(), PortIndex{128});
}

TEST_F(PortFixture, OpenSucceedsAtOnce) {
  port.setPortIndex(PortIndex{1});
  int attempts = 0;
  port.openOutput([&](MidiResult) { ++attempts; }, [](MidiResult) { return "failed"; });
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 1"}));
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PortFixture, SixFailedOpensGiveFiveClosesAndOneMessage) {
  svc.scriptAlways(Op::Open, resultFromCode(14));
  port.openOutput(nullptr, [](MidiResult r) { return startupOpenMessage(r); });
  port.sendExclusive(GsMessages::gsReset(GsDeviceId{}), 100, true);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0 =14", "t=0 close =5", "t=500 open 0 =14",
                              "t=500 close =5", "t=1000 open 0 =14", "t=1000 close =5",
                              "t=1500 open 0 =14", "t=1500 close =5", "t=2000 open 0 =14",
                              "t=2000 close =5", "t=2500 open 0 =14"}));
  EXPECT_EQ(messages, (V{"ＭＩＤＩデバイスが開けません"}));
  // The sequence goes on once the box is closed, on the unopened port.
  queue.messageClosed();
  run();
  EXPECT_EQ(schedule(svc).back(), "t=2500 long F0 41 10 42 12 40 00 7F 00 41 F7 =5");
}

TEST_F(PortFixture, OpenSucceedingOnTheThirdAttempt) {
  svc.script(Op::Open, {MidiResult::Allocated, MidiResult::Allocated});
  std::vector<std::uint32_t> seen;
  port.openOutput([&](MidiResult r) { seen.push_back(code(r)); }, nullptr);
  run();
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{4, 4, 0}));
  EXPECT_EQ(schedule(svc).back(), "t=1000 open 0");
}

TEST(StartupOpenMessage, ChosenByTheLastResultCode) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1, "ERROR"},        {2, "BADDEVICEID"},  {3, "NOTENABLED"},   {4, "ALLOCATED"},
      {5, "指定されたデバイス ハンドルが無効です。"},                      {6, "NODRIVER"},
      {7, "メモリの割り当てまたはロックができません。"},                 {8, "NOTSUPPORTED"},
      {9, "BADERRNUM"},    {10, "INVALFLAG"},   {11, "INVALPARAM"},  {12, "HANDLEBUSY"},
      {13, "INVALIDALIAS"}, {20, "LASTERROR"},  {14, "ＭＩＤＩデバイスが開けません"},
      {19, "ＭＩＤＩデバイスが開けません"},     {21, "ＭＩＤＩデバイスが開けません"},
      {64, "ＭＩＤＩデバイスが開けません"},
  };
  for (const auto& [c, text] : cases) EXPECT_EQ(startupOpenMessage(resultFromCode(c)), text) << c;
}

TEST_F(PortFixture, CheckedBlockPreparesWaits300ThenSendsAndReports) {
  openNow();
  port.sendParameterBlock({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x30, 0x09, 0xF7}, 0);
  run();
  EXPECT_EQ(schedule(svc, true),
            (V{"t=0 prepare F0 41 10 42 12 40 03 04 30 09 F7",
               "t=300 long F0 41 10 42 12 40 03 04 30 09 F7"}));
  EXPECT_EQ(code(port.lastResult()), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PortFixture, ReportedSendResultsShowTheirMessage) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {67, "error1"}, {64, "error2"}, {5, "error3"}, {11, "error4"}, {65, ""}, {1, ""}, {0, ""}};
  openNow();
  for (const auto& [c, text] : cases) {
    messages.clear();
    svc.script(Op::Long, {resultFromCode(c)});
    port.sendParameterBlock({0xF0, 0xF7}, 0);
    run();
    EXPECT_EQ(code(port.lastResult()), c);
    if (*text) {
      EXPECT_EQ(messages, (V{text})) << c;
      queue.messageClosed();
    } else {
      EXPECT_TRUE(messages.empty()) << c;
    }
  }
}

TEST_F(PortFixture, ReportComesAfterTheWaitAfterTheSend) {
  openNow();
  svc.script(Op::Long, {MidiResult::InvalHandle});
  port.sendParameterBlock({0xF0, 0xF7}, 1000);
  port.sendShort(0xB0, 0x0A, 0x40);
  test::runQueueUntil(queue, clock, 1'299'000);
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(test::runQueueToEnd(queue, clock));
  EXPECT_EQ(messages, (V{"error3"}));
  EXPECT_EQ(clock.ms(), 1300);
  queue.messageClosed();
  run();
  EXPECT_EQ(schedule(svc).back(), "t=1300 short B0 0A 40");
}

TEST_F(PortFixture, WaitingBlockTakesANewerValueOfTheSameKey) {
  openNow();
  auto block = [](std::uint8_t v) {
    return std::vector<std::uint8_t>{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, v, 0x00, 0xF7};
  };
  port.sendParameterBlock(block(0x31), 0, "ScrollBar2");
  test::runQueueFor(queue, clock, 100);
  port.sendParameterBlock(block(0x32), 0, "ScrollBar2");
  port.sendParameterBlock(block(0x33), 0, "ScrollBar2");
  port.sendParameterBlock(block(0x10), 0, "ScrollBar5");  // another slider: its own message
  test::runQueueFor(queue, clock, 200);                 // t=300: the first one leaves
  port.sendParameterBlock(block(0x34), 0, "ScrollBar2");  // after it left: a new message
  run();
  EXPECT_EQ(schedule(svc), (V{"t=300 long F0 41 10 42 12 40 03 04 33 00 F7",
                              "t=600 long F0 41 10 42 12 40 03 04 10 00 F7",
                              "t=900 long F0 41 10 42 12 40 03 04 34 00 F7"}));
}

TEST_F(PortFixture, FixedMessagesGoThroughTheSysExHeaderWithTheirWait) {
  openNow();
  port.sendExclusive(GsMessages::effectType(GsDeviceId{}, 0x1103), 100, true);
  port.sendExclusive(GsMessages::effectAssign(GsDeviceId{}, GsPart(1), true), 100);
  port.sendShort(0xC0, 0x00, 0x00);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                              "t=100 long F0 41 10 42 12 40 41 22 01 5C F7", "t=200 short C0 00"}));
  EXPECT_EQ(port.fixedHeader().length, 11u);
  EXPECT_TRUE(port.fixedHeader().flags & kHeaderPrepared);
}

TEST_F(PortFixture, ShortMessagesPackStatusAndDataBytes) {
  openNow();
  port.sendShort(0xB0, 0x0A, 0x40);
  port.sendShort(0xC0, 0x7F, 0x00);
  port.sendShort(0x80, 0x30, 0x7F);
  run();
  EXPECT_EQ(test::wire(svc), (V{"B0 0A 40", "C0 7F", "80 30 7F"}));
}

TEST_F(PortFixture, OpenWaitsForTheConnectionToSettle) {
  svc.setSettleMs(40);
  port.openOutput(nullptr, nullptr);
  port.sendExclusive(GsMessages::gsReset(GsDeviceId{}), 100, true);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0", "t=40 long F0 41 10 42 12 40 00 7F 00 41 F7"}));
}

// A message asked at its turn: wanted, it goes with its wait; no longer
// wanted, neither it nor its wait happens.
TEST_F(PortFixture, ExclusiveMessageAskedAtItsTurn) {
  openNow();
  bool wanted = true;
  int asked = 0;
  const auto ask = [&] {
    ++asked;
    return wanted;
  };
  port.sendExclusiveIf(GsMessages::effectType(GsDeviceId{}, 0x1103), 100, ask);
  port.sendExclusiveIf(GsMessages::effectAssign(GsDeviceId{}, GsPart(1), true), 100, ask);
  port.sendShort(0xC0, 0x00, 0x00);
  test::runQueueFor(queue, clock, 50);
  wanted = false;
  run();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(schedule(svc), (V{"t=0 long F0 41 10 42 12 40 03 00 11 03 29 F7", "t=100 short C0 00"}));
}

// The distance from the last exclusive message is the port's to keep: a
// message whose step before asked for no wait still keeps it, a block
// held for it takes a newer value meanwhile, and another open starts
// afresh (its module saw nothing yet).
TEST_F(PortFixture, ExclusiveMessagesKeepTheDistanceFromTheOneBefore) {
  port.setPacing(PacingProfile{100, 100, 50, 50, 500, 0, 0, 0});  // 100 ms apart
  const auto assign = GsMessages::effectAssign(GsDeviceId{}, GsPart(1), true);
  const auto drive = [](std::uint8_t v) { return GsMessages::effectValue(GsDeviceId{}, 0x04, v); };
  port.openOutput(nullptr, nullptr);
  port.sendExclusive(assign, 0);
  port.sendParameterBlock(drive(1), 0, "drive");  // prepared, then held from 50 to 100
  test::runQueueFor(queue, clock, 60);
  port.sendParameterBlock(drive(2), 0, "drive");
  test::runQueueFor(queue, clock, 50);
  port.close();
  port.openOutput(nullptr, nullptr);
  port.sendExclusive(assign, 0);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0", "t=0 long " + test::hex(assign), "t=100 long " + test::hex(drive(2)),
                              "t=110 close", "t=110 open 0", "t=110 long " + test::hex(assign)}));
}

// ---- the immediate lane ----------------------------------------------------

struct NowLaneFixture : PortFixture {
  const std::vector<std::uint8_t> noteOn = test::hexBytes("90 3C 64");
  const std::vector<std::uint8_t> noteOff = test::hexBytes("80 3C 40");

  void openThroughThePort() {
    port.openOutput(nullptr, nullptr);
    run();
  }
  // What the service was handed so far.
  std::size_t callCount() const { return svc.calls().size(); }
};

// It goes out between two queued steps, during a wait, and moves nothing
// queued; the monitor sees it in its place.
TEST_F(NowLaneFixture, SentAtOnceWhileAQueuedMessagesWaitRuns) {
  openThroughThePort();
  std::vector<std::string> seen;
  port.setSentObserver([&](std::span<const std::uint8_t> bytes, MidiResult) {
    seen.push_back(test::hex({bytes.begin(), bytes.end()}));
  });
  port.sendExclusive(GsMessages::gsReset(GsDeviceId{}), 100, true);
  port.sendExclusive(GsMessages::effectType(GsDeviceId{}, 0x1103), 100, true);
  port.sendParameterBlock(GsMessages::effectValue(GsDeviceId{}, 0x04, 0x30), 0);
  test::runQueueUntil(queue, clock, 50'000);
  port.sendShortNow(noteOn);
  EXPECT_EQ(schedule(svc).back(), "t=50 short 90 3C 64");
  test::runQueueUntil(queue, clock, 250'000);  // between the block's prepare and its send
  port.sendShortNow(noteOff);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                              "t=50 short 90 3C 64", "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                              "t=250 short 80 3C 40", "t=500 long F0 41 10 42 12 40 03 04 30 09 F7"}));
  EXPECT_EQ(seen, (V{"F0 41 10 42 12 40 00 7F 00 41 F7", "90 3C 64",
                     "F0 41 10 42 12 40 03 00 11 03 29 F7", "80 3C 40",
                     "F0 41 10 42 12 40 03 04 30 09 F7"}));
}

// Before the open has run the message waits behind it, and so does every
// later one until it has gone: a Note Off never overtakes its Note On.
TEST_F(NowLaneFixture, QueuedBehindAnOpenNotRunYet) {
  port.openOutput(nullptr, nullptr);
  port.sendExclusive(GsMessages::gsReset(GsDeviceId{}), 100, true);
  port.sendShortNow(noteOn);
  EXPECT_EQ(callCount(), 0u);
  test::runQueueFor(queue, clock, 10);  // the port is open, the Note On still queued
  port.sendShortNow(noteOff);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                              "t=100 short 90 3C 64", "t=100 short 80 3C 40"}));
  port.sendShortNow(noteOn);
  EXPECT_EQ(schedule(svc).back(), "t=100 short 90 3C 64") << "nothing queued: at once again";
}

// Until the opened port's connection is live it queues behind the settle
// wait too.
TEST_F(NowLaneFixture, QueuedWhileTheOpenSettles) {
  svc.setSettleMs(40);
  port.openOutput(nullptr, nullptr);
  test::runQueueFor(queue, clock, 10);
  port.sendShortNow(noteOn);
  EXPECT_EQ(callCount(), 1u);
  run();
  EXPECT_EQ(schedule(svc), (V{"t=0 open 0", "t=40 short 90 3C 64"}));
}

// A close still queued leaves the port open; once it has run nothing is
// sent past the queue, until an open succeeds again.
// A close or an open still queued means the port is about to change: a
// note sent past them would start on the port being left and end on the
// next one, so it waits its turn.
TEST_F(NowLaneFixture, NotSentPastAQueuedCloseOrOpen) {
  openThroughThePort();
  port.close();
  const std::size_t before = callCount();
  port.sendShortNow(noteOn);
  EXPECT_EQ(callCount(), before) << "not past the queued close";
  run();
  EXPECT_EQ(schedule(svc).back(), "t=0 short 90 3C 64 =5") << "the queued step meets the closed port";
  port.openOutput(nullptr, nullptr);
  port.sendShortNow(noteOff);
  EXPECT_EQ(callCount(), before + 2) << "not past the queued open";
  run();
  EXPECT_EQ(schedule(svc).back(), "t=0 short 80 3C 40");
  port.sendShortNow(noteOff);
  EXPECT_EQ(callCount(), before + 5) << "open again, it goes at once";
}

TEST_F(NowLaneFixture, NotSentPastTheQueueAfterAFailedOpen) {
  svc.scriptAlways(Op::Open, resultFromCode(14));
  port.openOutput(nullptr, [](MidiResult) { return "failed"; });
  run();
  ASSERT_EQ(messages, V{"failed"});
  const std::size_t before = callCount();
  port.sendShortNow(noteOn);
  EXPECT_EQ(callCount(), before);
  queue.messageClosed();
  run();
  EXPECT_EQ(schedule(svc).back(), "t=2500 short 90 3C 64 =5");
}

}  // namespace
}  // namespace gsod
