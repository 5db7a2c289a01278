#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/backends/jack/JackOutService.h"
#include "midi/ShortMessage.h"
#include "support/HangGuard.h"
#include "support/JackOutFixture.h"

// What reaches the opened port, and what is refused before it.
namespace gsod {
namespace {

using namespace std::chrono_literals;
using test::JackOutTest;
using test::kGsReset;
using test::kGsResetHex;
using test::runOrAbortOnHang;
using test::sendLong;

TEST_F(JackOutTest, SendsExactBytesToTheOpenedPortOnly) {
  JackOutService out;
  openCapture(out, "cap-b");
  EXPECT_GT(out.settleMs(), 0);

  const std::vector<std::uint8_t> block{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x11, 0x03,
                                        0x29, 0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x30,
                                        0x09, 0xF7};
  EXPECT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  EXPECT_EQ(out.shortMessage(0x400AB0), MidiResult::NoError);
  EXPECT_EQ(out.shortMessage(packShortMessage(0xC0, 0x05, 0)), MidiResult::NoError);
  EXPECT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::NoError);
  EXPECT_EQ(sendLong(out, block), MidiResult::NoError);

  const std::vector<std::string> expected{
      kGsResetHex, "b0 0a 40", "c0 05", "90 30 64",
      "f0 41 10 42 12 40 03 00 11 03 29 f0 41 10 42 12 40 03 04 30 09 f7"};
  EXPECT_EQ(peer.waitForLines("cap-b", expected.size()), expected);
  EXPECT_TRUE(peer.captured("cap-a").empty());
}

TEST_F(JackOutTest, SendsWithoutAnOpenPortAreRefusedWithoutQueueing) {
  JackOutService out;
  ASSERT_EQ(out.deviceCount(), 2u);
  ASSERT_EQ(out.open(1), MidiResult::NoError);
  ASSERT_EQ(out.close(), MidiResult::NoError);
  // Far more than the port's 16 KB queue: queued, they would never drain.
  runOrAbortOnHang("sends on a closed port", 30s, [&] {
    MidiHeader h;
    h.data = kGsReset.data();
    h.length = static_cast<std::uint32_t>(kGsReset.size());
    h.flags = kHeaderPrepared;
    for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(out.longMessage(h), MidiResult::InvalHandle);
      ASSERT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::InvalHandle);
    }
    EXPECT_EQ(out.prepareHeader(h), MidiResult::InvalHandle);
    EXPECT_EQ(out.reset(), MidiResult::InvalHandle);
    EXPECT_EQ(out.close(), MidiResult::InvalHandle);
  });
  EXPECT_EQ(out.settleMs(), 0);
}

TEST_F(JackOutTest, MalformedSendsAreRefusedAndSendNothing) {
  JackOutService out;
  openCapture(out, "cap-a");

  const std::uint32_t invalidShort[] = {
      0x00000040,  // a data byte where the status belongs
      0x000000F0,  // exclusive start is no short message
      0x000000F7,
      0x00648090,  // data 1 >= 0x80
      0x00803090,  // data 2 >= 0x80
  };
  for (std::uint32_t packed : invalidShort)
    EXPECT_EQ(out.shortMessage(packed), MidiResult::InvalParam) << std::hex << packed;

  MidiHeader unprepared;
  unprepared.data = kGsReset.data();
  unprepared.length = static_cast<std::uint32_t>(kGsReset.size());
  EXPECT_EQ(out.longMessage(unprepared), MidiResult::Unprepared);

  MidiHeader noData;
  EXPECT_EQ(out.prepareHeader(noData), MidiResult::InvalParam);
  EXPECT_EQ(noData.flags & kHeaderPrepared, 0u);
  noData.flags = kHeaderPrepared;
  EXPECT_EQ(out.longMessage(noData), MidiResult::InvalParam);
  MidiHeader empty;
  empty.data = kGsReset.data();
  ASSERT_EQ(out.prepareHeader(empty), MidiResult::NoError);
  EXPECT_EQ(out.longMessage(empty), MidiResult::InvalParam);

  // The prepared header is sent, and flagged done.
  ASSERT_EQ(out.prepareHeader(unprepared), MidiResult::NoError);
  EXPECT_EQ(out.longMessage(unprepared), MidiResult::NoError);
  EXPECT_NE(unprepared.flags & kHeaderDone, 0u);
  EXPECT_EQ(peer.waitForLines("cap-a", 1), std::vector<std::string>{kGsResetHex});
}

TEST_F(JackOutTest, ResetEndsOnlyTheNotesThisPortLeftSounding) {
  JackOutService out;
  openCapture(out, "cap-a");
  EXPECT_EQ(out.reset(), MidiResult::NoError);  // a fresh port has nothing to end

  const std::array<std::uint32_t, 6> played{
      packShortMessage(0x90, 0x30, 0x64),  // sounding
      packShortMessage(0x91, 0x40, 0x7F),  // sounding, channel 2
      packShortMessage(0x90, 0x32, 0x64),  // ended by note off
      packShortMessage(0x80, 0x32, 0x00),
      packShortMessage(0x90, 0x34, 0x64),  // ended by velocity 0
      packShortMessage(0x90, 0x34, 0x00),
  };
  for (std::uint32_t m : played) ASSERT_EQ(out.shortMessage(m), MidiResult::NoError);
  EXPECT_EQ(out.reset(), MidiResult::NoError);
  EXPECT_EQ(out.reset(), MidiResult::NoError);  // nothing left to end
  ASSERT_EQ(out.shortMessage(packShortMessage(0xC0, 0x07, 0)), MidiResult::NoError);  // end marker

  const std::vector<std::string> expected{"90 30 64", "91 40 7f", "90 32 64", "80 32 00",
                                          "90 34 64", "90 34 00", "80 30 40", "81 40 40",
                                          "c0 07"};
  EXPECT_EQ(peer.waitForLines("cap-a", expected.size()), expected);

  // Notes of an earlier port are not this port's business.
  ASSERT_EQ(out.shortMessage(packShortMessage(0x90, 0x3C, 0x64)), MidiResult::NoError);
  openCapture(out, "cap-b");
  EXPECT_EQ(out.reset(), MidiResult::NoError);
  ASSERT_EQ(out.shortMessage(packShortMessage(0xC0, 0x08, 0)), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-b", 1), std::vector<std::string>{"c0 08"});
}

}  // namespace
}  // namespace gsod
