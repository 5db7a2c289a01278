#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "midi/backends/rtmidi/RtMidiApiOut.h"
#include "midi/backends/rtmidi/RtMidiOutService.h"
#include "midi/ShortMessage.h"
#include "support/HangGuard.h"
#include "support/JackPeer.h"

namespace gsod {
namespace {

using namespace std::chrono_literals;
using test::JackPeer;
using test::runOrAbortOnHang;

const std::vector<std::uint8_t> kGsReset{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
const char* const kGsResetHex = "f0 41 10 42 12 40 00 7f 00 41 f7";

RtMidiOptions jackOnly() {
  RtMidiOptions o;
  o.apis = {RtMidi::UNIX_JACK};
  return o;
}

void settle(const RtMidiOutService& out) { std::this_thread::sleep_for(std::chrono::milliseconds(out.settleMs())); }

MidiResult sendLong(RtMidiOutService& out, const std::vector<std::uint8_t>& bytes) {
  MidiHeader h;
  h.data = bytes.data();
  h.length = static_cast<std::uint32_t>(bytes.size());
  const MidiResult prepared = out.prepareHeader(h);
  if (prepared != MidiResult::NoError) return prepared;
  return out.longMessage(h);
}

// Device ID of the port named `name` in the last snapshot, or count.
unsigned idOf(RtMidiOutService& out, unsigned count, const std::string& name) {
  for (unsigned id = 0; id < count; ++id) {
    std::string n;
    if (out.deviceName(id, n) == MidiResult::NoError && n == name) return id;
  }
  return count;
}

TEST(RtMidiPortName, DropsOnlyTheNumbersThatChangeBetweenRuns) {
  struct Case {
    RtMidi::Api api;
    const char* raw;
    const char* stable;
  };
  const Case cases[] = {
      {RtMidi::LINUX_ALSA, "Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
      {RtMidi::LINUX_ALSA, "SC-8850:SC-8850 MIDI 1 24:0", "SC-8850:SC-8850 MIDI 1"},
      {RtMidi::LINUX_ALSA, "USB MIDI:USB MIDI 2:0 20:1", "USB MIDI:USB MIDI 2:0"},  // only the last pair
      {RtMidi::WINDOWS_MM, "Microsoft GS Wavetable Synth 0", "Microsoft GS Wavetable Synth"},
      {RtMidi::WINDOWS_MM, "UM-1 12", "UM-1"},
      {RtMidi::UNIX_JACK, "fluidpeer:midi_00", "fluidpeer:midi_00"},
      {RtMidi::UNIX_JACK, "a2j:Midi Through 14:0", "a2j:Midi Through 14:0"},
      {RtMidi::MACOSX_CORE, "IAC Driver Bus 1", "IAC Driver Bus 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(stablePortName(c.api, c.raw), c.stable) << c.raw;
}

TEST(RtMidiJackNoServer, ListsNothingAndOpensNothing) {
  JackPeer peer;  // points this process at a server name that nothing runs
  RtMidiOutService out(jackOnly());
  EXPECT_EQ(out.deviceCount(), 0u);
  std::string name;
  EXPECT_EQ(out.deviceName(0, name), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(0), MidiResult::BadDeviceId);
  EXPECT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::InvalHandle);
  EXPECT_EQ(out.settleMs(), 0);
}

class RtMidiJack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.startServer());
    ASSERT_TRUE(peer.startCapture("cap-a"));
    ASSERT_TRUE(peer.startCapture("cap-b"));
  }

  // Opens the capture `client` on `out` and waits for the connection.
  void openCapture(RtMidiOutService& out, const std::string& client) {
    const unsigned n = out.deviceCount();
    const unsigned id = idOf(out, n, JackPeer::inputPort(client));
    ASSERT_LT(id, n) << client << " not listed";
    ASSERT_EQ(out.open(id), MidiResult::NoError);
    settle(out);
  }

  JackPeer peer;
};

TEST_F(RtMidiJack, ListsInputPortsInServerOrderUnderTheirJackNames) {
  RtMidiOutService out(jackOnly());
  ASSERT_EQ(out.deviceCount(), 2u);
  std::string first, second, none;
  EXPECT_EQ(out.deviceName(0, first), MidiResult::NoError);
  EXPECT_EQ(out.deviceName(1, second), MidiResult::NoError);
  EXPECT_EQ(first, "cap-a:input");
  EXPECT_EQ(second, "cap-b:input");
  EXPECT_EQ(out.deviceName(2, none), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(2), MidiResult::BadDeviceId);

  // Ports of our own client are not devices, even input ones.
  RtMidiIn ownInput(RtMidi::UNIX_JACK, "gs-od-editor");
  ownInput.openVirtualPort("in");
  ASSERT_EQ(out.open(0), MidiResult::NoError);
  EXPECT_EQ(out.deviceCount(), 2u);

  // Every compiled API is tried; a missing ALSA sequencer costs nothing.
  RtMidiOutService all;
  const unsigned n = all.deviceCount();
  EXPECT_LT(idOf(all, n, "cap-a:input"), idOf(all, n, "cap-b:input"));
  EXPECT_LT(idOf(all, n, "cap-b:input"), n);
}

TEST_F(RtMidiJack, PreparesInTheBackgroundAndListsTheSamePortsAfterwards) {
  RtMidiOutService out(jackOnly());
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

TEST_F(RtMidiJack, SendsExactBytesToTheOpenedPortOnly) {
  RtMidiOutService out(jackOnly());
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

TEST_F(RtMidiJack, OpenFindsThePortByNameAfterTheServerReorderedPorts) {
  RtMidiOutService out(jackOnly());
  ASSERT_EQ(out.deviceCount(), 2u);  // snapshot: cap-a, cap-b
  // cap-a comes back behind cap-b: the server's index 0 is now cap-b.
  ASSERT_TRUE(peer.startCapture("cap-a"));

  ASSERT_EQ(out.open(0), MidiResult::NoError);
  settle(out);
  ASSERT_EQ(out.shortMessage(packShortMessage(0xC0, 0x01, 0)), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-a", 1), std::vector<std::string>{"c0 01"});

  // Opening another device closes the first port.
  ASSERT_EQ(out.open(1), MidiResult::NoError);
  settle(out);
  ASSERT_EQ(out.shortMessage(packShortMessage(0xC0, 0x02, 0)), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-b", 1), std::vector<std::string>{"c0 02"});
  EXPECT_EQ(peer.captured("cap-a"), std::vector<std::string>{"c0 01"});

  // A device that went away since the snapshot is a bad ID.
  peer.stopCapture("cap-a");
  EXPECT_EQ(out.open(0), MidiResult::BadDeviceId);
  EXPECT_FALSE(out.isOpen());
}

// A client that has registered its input port but not activated yet, as
// a program still starting: JACK refuses to connect to it, and an open
// that reported success would leave a deaf port.
TEST_F(RtMidiJack, OpenFailsWhileTheDeviceRefusesConnectionsAndWorksOnceItIsActive) {
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> starting(
      jack_client_open("starting", JackNoStartServer, nullptr), &jack_client_close);
  ASSERT_NE(starting, nullptr);
  jack_port_t* input =
      jack_port_register(starting.get(), "input", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  ASSERT_NE(input, nullptr);

  RtMidiOutService out(jackOnly());
  const unsigned n = out.deviceCount();
  const unsigned id = idOf(out, n, "starting:input");
  ASSERT_LT(id, n) << "starting:input not listed";
  EXPECT_EQ(out.open(id), MidiResult::NotReady);
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(out.shortMessage(packShortMessage(0xC0, 0x01, 0)), MidiResult::InvalHandle);
  EXPECT_EQ(jack_port_by_name(starting.get(), "gs-od-editor:out"), nullptr) << "a half-open port stayed";

  ASSERT_EQ(jack_activate(starting.get()), 0);
  ASSERT_EQ(out.open(id), MidiResult::NoError);
  EXPECT_TRUE(out.isOpen());
  EXPECT_EQ(jack_port_connected_to(input, "gs-od-editor:out"), 1);
}

TEST_F(RtMidiJack, FirstMessageAfterOpenAndSettleIsNeverLost) {
  RtMidiOutService out(jackOnly());
  ASSERT_EQ(out.deviceCount(), 2u);
  for (std::size_t i = 1; i <= 20; ++i) {
    ASSERT_EQ(out.open(1), MidiResult::NoError);
    settle(out);
    ASSERT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
    const auto lines = peer.waitForLines("cap-b", i, 2000);
    ASSERT_EQ(lines.size(), i) << "the GS reset after open " << i << " was lost";
    EXPECT_EQ(lines.back(), kGsResetHex);
    ASSERT_EQ(out.close(), MidiResult::NoError);
  }
}

// A client of the server that overruns every cycle by `stall` while
// asked to, as one descheduled again and again on a loaded machine.
class OverrunningClient {
 public:
  OverrunningClient() : client_(jack_client_open("overrun", JackNoStartServer, nullptr), &jack_client_close) {
    if (!client_) return;
    jack_set_process_callback(client_.get(), &OverrunningClient::process, this);
    active_ = jack_activate(client_.get()) == 0;
  }
  bool active() const { return active_; }
  void overrun(std::chrono::milliseconds stall) { stallMs_.store(static_cast<int>(stall.count())); }

 private:
  static int process(jack_nframes_t, void* self) {
    if (const int ms = static_cast<OverrunningClient*>(self)->stallMs_.load())
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
  }
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> client_;
  bool active_ = false;
  std::atomic<int> stallMs_{0};
};

// A client overrunning its cycles delays the server's graph changes: the
// port just closed still shows its connection when it is opened again at
// once, and the open must neither mistake nor refuse it.
TEST_F(RtMidiJack, ReopensWhileAClientOverrunsItsCycles) {
  OverrunningClient slow;
  ASSERT_TRUE(slow.active());
  RtMidiOutService out(jackOnly());
  const unsigned n = out.deviceCount();
  const unsigned id = idOf(out, n, JackPeer::inputPort("cap-b"));
  ASSERT_LT(id, n) << "cap-b not listed";
  slow.overrun(60ms);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(out.open(id), MidiResult::NoError) << "open " << i;
    ASSERT_EQ(out.close(), MidiResult::NoError);
  }
  ASSERT_EQ(out.open(id), MidiResult::NoError);
  settle(out);
  ASSERT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  const auto lines = peer.waitForLines("cap-b", 1, 2000);
  slow.overrun(0ms);
  ASSERT_EQ(lines.size(), 1u) << "the GS reset after the open was lost";
  EXPECT_EQ(lines.back(), kGsResetHex);
}

TEST_F(RtMidiJack, SendsWithoutAnOpenPortAreRefusedWithoutReachingRtMidi) {
  RtMidiOutService out(jackOnly());
  ASSERT_EQ(out.deviceCount(), 2u);
  ASSERT_EQ(out.open(1), MidiResult::NoError);
  ASSERT_EQ(out.close(), MidiResult::NoError);
  // Far more than RtMidi's 16 KB ring buffer: reaching it would spin forever.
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

TEST_F(RtMidiJack, MalformedSendsAreRefusedAndSendNothing) {
  RtMidiOutService out(jackOnly());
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

TEST_F(RtMidiJack, ResetEndsOnlyTheNotesThisPortLeftSounding) {
  RtMidiOutService out(jackOnly());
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

TEST_F(RtMidiJack, ServerDeathClosesThePortAndARestartedServerIsUsedAgain) {
  RtMidiOutService out(jackOnly());
  openCapture(out, "cap-a");
  ASSERT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  ASSERT_EQ(peer.waitForLines("cap-a", 1).size(), 1u);

  peer.killServer();
  runOrAbortOnHang("sends after the server died", 60s, [&] {
    // Until the death is noticed, sends may still be taken (or refused
    // as not ready); never may they spin on RtMidi's full buffer.
    MidiResult r = MidiResult::NoError;
    for (int i = 0; i < 5000 && r != MidiResult::InvalHandle; ++i) {
      r = sendLong(out, kGsReset);
      ASSERT_TRUE(r == MidiResult::NoError || r == MidiResult::NotReady || r == MidiResult::InvalHandle)
          << code(r);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(r, MidiResult::InvalHandle);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::InvalHandle);
    EXPECT_EQ(out.reset(), MidiResult::InvalHandle);
    EXPECT_EQ(out.close(), MidiResult::InvalHandle);
    EXPECT_EQ(out.settleMs(), 0);
    EXPECT_EQ(out.deviceCount(), 0u);
    EXPECT_EQ(out.open(0), MidiResult::BadDeviceId);
  });

  ASSERT_TRUE(peer.startServer());
  ASSERT_TRUE(peer.startCapture("cap-c"));
  runOrAbortOnHang("listing and opening on the restarted server", 60s, [&] {
    ASSERT_EQ(out.deviceCount(), 1u);
    std::string name;
    EXPECT_EQ(out.deviceName(0, name), MidiResult::NoError);
    EXPECT_EQ(name, "cap-c:input");
    ASSERT_EQ(out.open(0), MidiResult::NoError);
    settle(out);
    EXPECT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  });
  EXPECT_EQ(peer.waitForLines("cap-c", 1), std::vector<std::string>{kGsResetHex});
}

}  // namespace
}  // namespace gsod
