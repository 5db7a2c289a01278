#include <gtest/gtest.h>

#include <RtMidi.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "midi/backends/MidiBackends.h"
#include "midi/backends/jack/JackSession.h"
#include "midi/backends/jack/JackOutService.h"
#include "midi/ShortMessage.h"
#include "support/JackPeer.h"
#include "support/JackOutFixture.h"

// The device list: what a server offers, and its preparation.
namespace gsod {
namespace {

using test::JackPeer;
using test::JackOutTest;
using test::idOf;

TEST(JackOutNoServer, ListsNothingAndOpensNothing) {
  JackPeer peer;  // points this process at a server name that nothing runs
  JackOutService out;
  EXPECT_EQ(out.deviceCount(), 0u);
  std::string name;
  EXPECT_EQ(out.deviceName(0, name), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(0), MidiResult::BadDeviceId);
  EXPECT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::InvalHandle);
  EXPECT_EQ(out.settleMs(), 0);
}

TEST_F(JackOutTest, ListsInputPortsInServerOrderUnderTheirJackNames) {
  JackOutService out;
  ASSERT_EQ(out.deviceCount(), 2u);
  std::string first, second, none;
  EXPECT_EQ(out.deviceName(0, first), MidiResult::NoError);
  EXPECT_EQ(out.deviceName(1, second), MidiResult::NoError);
  EXPECT_EQ(first, "cap-a:input");
  EXPECT_EQ(second, "cap-b:input");
  EXPECT_EQ(out.deviceName(2, none), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(2), MidiResult::BadDeviceId);

  // Ports of our own client are not devices, even input ones; another
  // instance's (the server renamed its client) are.
  const std::shared_ptr<JackSession> ours = JackSession::connect("gs-od-editor", JackSession::Role::Input);
  ASSERT_NE(ours, nullptr);
  ASSERT_FALSE(ours->ports().addInput("in", [](std::span<const std::uint8_t>) {}, [](std::size_t) {}).empty());
  RtMidiIn otherInstance(RtMidi::UNIX_JACK, "gs-od-editor");
  otherInstance.openVirtualPort("in");
  ASSERT_EQ(out.open(0), MidiResult::NoError);
  EXPECT_EQ(out.deviceCount(), 3u);
  EXPECT_EQ(idOf(out, 3, "gs-od-editor:in"), 3u);
  EXPECT_LT(idOf(out, 3, "gs-od-editor-01:in"), 3u);

  // The program's list: JACK's ports beside every other system's that
  // works here (a missing ALSA sequencer costs nothing).
  const std::unique_ptr<MidiOutService> all = makeOutService();
  const unsigned n = all->deviceCount();
  EXPECT_LT(idOf(*all, n, "cap-a:input"), idOf(*all, n, "cap-b:input"));
  EXPECT_LT(idOf(*all, n, "cap-b:input"), n);
}

TEST_F(JackOutTest, PreparesInTheBackgroundAndListsTheSamePortsAfterwards) {
  JackOutService out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!out.prepare()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never ready";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(out.notifiesPortChanges());
  ASSERT_EQ(out.deviceCount(), 2u);
  std::string first;
  EXPECT_EQ(out.deviceName(0, first), MidiResult::NoError);
  EXPECT_EQ(first, "cap-a:input");
}

}  // namespace
}  // namespace gsod
