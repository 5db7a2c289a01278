#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "midi/backends/jack/JackOutService.h"
#include "midi/ShortMessage.h"
#include "support/HangGuard.h"
#include "support/JackPeer.h"
#include "support/JackProbe.h"
#include "support/JackOutFixture.h"

// Opening a device, and the connection's life: reopened, refused, lost
// with the server.
namespace gsod {
namespace {

using namespace std::chrono_literals;
using test::JackPeer;
using test::JackOutTest;
using test::idOf;
using test::kGsReset;
using test::kGsResetHex;
using test::runOrAbortOnHang;
using test::sendLong;
using test::settle;

TEST_F(JackOutTest, OpenFindsThePortByNameAfterTheServerReorderedPorts) {
  JackOutService out;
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
TEST_F(JackOutTest, OpenFailsWhileTheDeviceRefusesConnectionsAndWorksOnceItIsActive) {
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> starting(
      jack_client_open("starting", JackNoStartServer, nullptr), &jack_client_close);
  ASSERT_NE(starting, nullptr);
  jack_port_t* input =
      jack_port_register(starting.get(), "input", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  ASSERT_NE(input, nullptr);

  JackOutService out;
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

TEST_F(JackOutTest, FirstMessageAfterOpenAndSettleIsNeverLost) {
  JackOutService out;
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
TEST_F(JackOutTest, ReopensWhileAClientOverrunsItsCycles) {
  OverrunningClient slow;
  ASSERT_TRUE(slow.active());
  JackOutService out;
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

// Waits until the service's peerGone() is `gone`.
bool peerGoneBecomes(const JackOutService& out, bool gone) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (out.peerGone() != gone && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  return out.peerGone() == gone;
}

// A peer restarted under its name is another port: ours is no longer
// connected to anything, sends fail instead of going nowhere, and an open
// connects to the new one.
TEST_F(JackOutTest, APeerThatGoesIsGoneThoughItsNameComesBack) {
  JackOutService out;
  openCapture(out, "cap-a");
  std::atomic<int> changes{0};
  out.watchPorts([&] { ++changes; });
  peer.stopCapture("cap-a");
  ASSERT_TRUE(peer.startCapture("cap-a"));
  ASSERT_TRUE(peerGoneBecomes(out, true));
  EXPECT_GT(changes, 0);
  EXPECT_EQ(sendLong(out, kGsReset), MidiResult::InvalHandle);
  openCapture(out, "cap-a");
  EXPECT_FALSE(out.peerGone());
  ASSERT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-a", 1), std::vector<std::string>{kGsResetHex})
      << "nothing of the failed send reached the new peer";
}

// Our own port is gone with its last peer and back with the next.
TEST_F(JackOutTest, OwnPortIsGoneWithItsLastPeerAndBackWithTheNext) {
  JackOutService out;
  out.deviceCount();
  // Each change the server makes is told, in order: the registration of
  // our port, then each connection made or broken below.
  std::atomic<int> changes{0};
  out.watchPorts([&] { ++changes; });
  const auto toldOf = [&](int n) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (changes < n && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return changes >= n;
  };
  ASSERT_EQ(out.openVirtual(), MidiResult::NoError);
  ASSERT_TRUE(toldOf(1));
  EXPECT_FALSE(out.peerGone()) << "none yet is not gone";
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> probe{
      test::JackProbe(peer.serverName()).open(), &jack_client_close};
  ASSERT_NE(probe, nullptr);
  ASSERT_EQ(jack_connect(probe.get(), "gs-od-editor:out", "cap-a:input"), 0);
  ASSERT_EQ(jack_connect(probe.get(), "gs-od-editor:out", "cap-b:input"), 0);
  ASSERT_EQ(jack_disconnect(probe.get(), "gs-od-editor:out", "cap-a:input"), 0);
  ASSERT_TRUE(toldOf(4));
  EXPECT_FALSE(out.peerGone()) << "one peer is left";
  ASSERT_EQ(jack_disconnect(probe.get(), "gs-od-editor:out", "cap-b:input"), 0);
  ASSERT_TRUE(peerGoneBecomes(out, true));
  EXPECT_EQ(sendLong(out, kGsReset), MidiResult::InvalHandle);
  ASSERT_EQ(jack_connect(probe.get(), "gs-od-editor:out", "cap-b:input"), 0);
  ASSERT_TRUE(peerGoneBecomes(out, false));
}

TEST_F(JackOutTest, ServerDeathClosesThePortAndARestartedServerIsUsedAgain) {
  JackOutService out;
  openCapture(out, "cap-a");
  ASSERT_EQ(sendLong(out, kGsReset), MidiResult::NoError);
  ASSERT_EQ(peer.waitForLines("cap-a", 1).size(), 1u);

  peer.killServer();
  runOrAbortOnHang("sends after the server died", 60s, [&] {
    // Until the death is noticed, sends may still be taken (or refused
    // as not ready); never may they spin on a full queue.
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
