#include "midi/backends/jack/JackInService.h"
#include "midi/backends/jack/JackOutService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInputParser.h"
#include "support/ChildProcess.h"
#include "support/HangGuard.h"
#include "support/HexBytes.h"
#include "support/JackMidiSender.h"
#include "support/JackPeer.h"
#include "support/JackProbe.h"

// The JACK input on a private JACK server, fed by sending clients of
// the test's own.
namespace gsod {
namespace {

using namespace std::chrono_literals;
using test::hexBytes;
using test::JackMidiSender;
using test::JackPeer;
using test::runOrAbortOnHang;
using Kind = InputMessage::Kind;
using Messages = std::vector<InputMessage>;

constexpr int kWaitMs = 5000;
// A 2 KB SysEx goes out in pieces that fit a JACK MIDI buffer each.
constexpr std::size_t kSysExBytes = 2048;
constexpr std::size_t kSysExPieces = 4;

InputMessage message(Kind kind, std::vector<std::uint8_t> bytes) {
  return {.kind = kind, .bytes = std::move(bytes)};
}

// Lists the ports and opens the one named `port`.
MidiResult openNamed(JackInService& in, const std::string& port) {
  const unsigned n = in.portCount();
  for (unsigned i = 0; i < n; ++i) {
    const InPortIndex index{static_cast<int>(i)};
    std::string name;
    if (in.portName(index, name) == MidiResult::NoError && name == port) return in.open(index);
  }
  ADD_FAILURE() << port << " not listed";
  return MidiResult::BadDeviceId;
}

class JackInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.startServer());
    ASSERT_TRUE(senderA.start());
    ASSERT_TRUE(senderB.start());
  }

  void openPort(const std::string& port) { ASSERT_EQ(openNamed(in, port), MidiResult::NoError); }

  // Takes and parses what arrives until `count` messages came or the time
  // ran out.
  Messages receive(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
      for (const ReceivedBytes& run : in.takeReceived()) parser.feed(run, received);
      test::sleepMs(5);
    }
    return received;
  }

  JackPeer peer;
  JackMidiSender senderA{"send-a", peer.serverName()};
  JackMidiSender senderB{"send-b", peer.serverName()};
  JackInService in;
  MidiInputParser parser;
  Messages received;
};

TEST_F(JackInTest, ListsTheSendingPortsAndConnectsOnlyWhileOpen) {
  ASSERT_EQ(in.portCount(), 2u);
  EXPECT_TRUE(in.available());
  EXPECT_TRUE(in.notifiesPortChanges());
  std::string first, second, none;
  EXPECT_EQ(in.portName(InPortIndex{0}, first), MidiResult::NoError);
  EXPECT_EQ(in.portName(InPortIndex{1}, second), MidiResult::NoError);
  EXPECT_EQ(first, "send-a:out");
  EXPECT_EQ(second, "send-b:out");
  EXPECT_EQ(in.portName(InPortIndex{2}, none), MidiResult::BadDeviceId);
  EXPECT_EQ(in.open(InPortIndex{2}), MidiResult::BadDeviceId);
  EXPECT_EQ(in.close(), MidiResult::InvalHandle);

  ASSERT_EQ(in.open(InPortIndex{1}), MidiResult::NoError);
  EXPECT_TRUE(in.isOpen());
  EXPECT_EQ(senderB.connections(), std::vector<std::string>{"gs-od-editor:in"});
  EXPECT_TRUE(senderA.connections().empty());
  ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);  // moves to the other port
  EXPECT_EQ(senderA.connections(), std::vector<std::string>{"gs-od-editor:in"});
  EXPECT_TRUE(senderB.connections().empty());

  EXPECT_EQ(in.close(), MidiResult::NoError);
  EXPECT_FALSE(in.isOpen());
  EXPECT_TRUE(senderA.connections().empty());
  EXPECT_EQ(in.close(), MidiResult::InvalHandle);
  EXPECT_EQ(in.portCount(), 2u);  // our own input port is no source
}

TEST_F(JackInTest, TellsWhenASendingPortComes) {
  std::atomic<int> changes{0};
  ASSERT_EQ(in.portCount(), 2u);
  in.watchPorts([&] { ++changes; });
  JackMidiSender senderC{"send-c", peer.serverName()};
  ASSERT_TRUE(senderC.start());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (changes == 0 && std::chrono::steady_clock::now() < deadline) test::sleepMs(5);
  EXPECT_GT(changes, 0);
  EXPECT_EQ(in.portCount(), 3u);
}

// A source that goes and comes back under its name is another port: the
// connection went with the first, and the service says so.
TEST_F(JackInTest, ASourceThatGoesIsGoneThoughItsNameComesBack) {
  auto source = std::make_unique<JackMidiSender>("send-c", peer.serverName());
  ASSERT_TRUE(source->start());
  openPort(source->port());
  std::atomic<int> changes{0};
  in.watchPorts([&] { ++changes; });
  EXPECT_FALSE(in.peerGone());
  source.reset();
  source = std::make_unique<JackMidiSender>("send-c", peer.serverName());
  ASSERT_TRUE(source->start());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!in.peerGone() && std::chrono::steady_clock::now() < deadline) test::sleepMs(5);
  EXPECT_TRUE(in.peerGone());
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(source->connections().empty());
  openPort(source->port());
  EXPECT_FALSE(in.peerGone()) << "opened anew";
  EXPECT_EQ(source->connections(), std::vector<std::string>{"gs-od-editor:in"});
}

TEST_F(JackInTest, DeliversNotesBendAndALongSysExWholeAndInOrder) {
  openPort(senderA.port());
  std::vector<std::uint8_t> sysEx{0xF0, 0x41, 0x10, 0x42, 0x12};
  while (sysEx.size() + 1 < kSysExBytes) sysEx.push_back(static_cast<std::uint8_t>(sysEx.size() % 0x80));
  sysEx.push_back(0xF7);
  const std::size_t piece = kSysExBytes / kSysExPieces;
  const auto pieceAt = [&](std::size_t i) {
    return JackMidiSender::Event(sysEx.begin() + static_cast<std::ptrdiff_t>(i * piece),
                                 sysEx.begin() + static_cast<std::ptrdiff_t>((i + 1) * piece));
  };

  // Clock (F8) and active sensing (FE) are not asked for; Stop (FC) is
  // real-time delivered on its own; Continue (FB) and active sensing
  // between the SysEx's pieces are ignored; "42 64" is running status.
  senderA.queueCycle({hexBytes("90 3C 64"), hexBytes("FC"), hexBytes("E0 00 50"), hexBytes("F8")});
  senderA.queueCycle({pieceAt(0)});
  senderA.queueCycle({pieceAt(1), hexBytes("FB")});
  senderA.queueCycle({hexBytes("FE"), pieceAt(2)});
  senderA.queueCycle({pieceAt(3), hexBytes("90 40 64"), hexBytes("42 64")});
  senderA.queueCycle({hexBytes("FE"), hexBytes("80 3C 40")});
  ASSERT_TRUE(senderA.waitSent());

  const Messages expected{message(Kind::Channel, hexBytes("90 3C 64")),
                          message(Kind::RealTime, hexBytes("FC")),
                          message(Kind::Channel, hexBytes("E0 00 50")),
                          message(Kind::SysEx, sysEx),
                          message(Kind::Channel, hexBytes("90 40 64")),
                          message(Kind::Channel, hexBytes("90 42 64")),
                          message(Kind::Channel, hexBytes("80 3C 40"))};
  EXPECT_EQ(receive(expected.size()), expected);
}

TEST_F(JackInTest, HearsOnlyTheOpenPort) {
  openPort(senderA.port());
  senderA.queueCycle({hexBytes("90 3C 64")});
  ASSERT_TRUE(senderA.waitSent());
  ASSERT_EQ(receive(1).size(), 1u);

  openPort(senderB.port());
  senderA.queueCycle({hexBytes("90 3D 64")});  // no longer heard
  ASSERT_TRUE(senderA.waitSent());
  senderB.queueCycle({hexBytes("C0 05")});
  ASSERT_TRUE(senderB.waitSent());
  const Messages expected{message(Kind::Channel, hexBytes("90 3C 64")),
                          message(Kind::Channel, hexBytes("C0 05"))};
  EXPECT_EQ(receive(expected.size()), expected);

  ASSERT_EQ(in.close(), MidiResult::NoError);
  senderB.queueCycle({hexBytes("C0 06")});
  ASSERT_TRUE(senderB.waitSent());
  openPort(senderA.port());
  senderA.queueCycle({hexBytes("C0 07")});
  ASSERT_TRUE(senderA.waitSent());
  const Messages more{message(Kind::Channel, hexBytes("90 3C 64")), message(Kind::Channel, hexBytes("C0 05")),
                      message(Kind::Channel, hexBytes("C0 07"))};
  EXPECT_EQ(receive(more.size()), more);
}

// `jack_midiseq`, a note a second on a port of its own, "seq:out"; it
// ends with the test.
class Sequencer {
 public:
  ~Sequencer() { process_.stop(kStopMs); }

  bool start(const JackPeer& peer) {
    if (!test::toolInPath("jack_midiseq")) {
      ADD_FAILURE() << "jack_midiseq not found in PATH (Debian package jackd2)";
      return false;
    }
    process_.stop(kStopMs);
    return process_.spawn({"jack_midiseq", "seq", "48000", "0", "60", "1000"}, "/dev/null", "/dev/null",
                          false) &&
           test::JackProbe(peer.serverName()).waitForPort("seq:out", process_, kWaitMs);
  }

 private:
  static constexpr int kStopMs = 1000;
  test::ChildProcess process_;
};

// The sender runs in a process of its own: libjack frees every client of
// the process once another is opened after their server died (the
// service tries to connect again), and an in-process sender's own close
// would then free it twice.
TEST(JackInDeath, ServerDeathClosesThePortAndTellsTheWatcher) {
  JackPeer peer;
  ASSERT_TRUE(peer.startServer());
  Sequencer seq;
  ASSERT_TRUE(seq.start(peer));
  {
    JackInService in;
    ASSERT_EQ(in.portCount(), 1u);
    ASSERT_EQ(in.open(InPortIndex{0}), MidiResult::NoError);
    std::atomic<int> changes{0};
    in.watchPorts([&] { ++changes; });
    peer.killServer();
    runOrAbortOnHang("the input service after the server died", 30s, [&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
      while ((in.isOpen() || changes == 0) && std::chrono::steady_clock::now() < deadline) test::sleepMs(5);
      EXPECT_FALSE(in.isOpen());
      EXPECT_GT(changes, 0);
      EXPECT_EQ(in.close(), MidiResult::InvalHandle);
      EXPECT_EQ(in.portCount(), 0u);
      EXPECT_FALSE(in.available());
    });
  }
}

// libjack frees every client of the process when one is opened after
// their server died: the output and the input service of one process must
// both let go of the dead server before either connects again, whichever
// notices first.
TEST(JackInDeath, OutputAndInputLetGoOfADeadServerInEitherOrderAndUseTheNextOne) {
  for (const bool inputFirst : {true, false}) {
    SCOPED_TRACE(inputFirst ? "input first" : "output first");
    JackPeer peer;
    Sequencer seq;
    ASSERT_TRUE(peer.startServer());
    ASSERT_TRUE(peer.startCapture("cap"));
    ASSERT_TRUE(seq.start(peer));
    JackOutService out;
    JackInService in;
    ASSERT_EQ(out.deviceCount(), 1u);
    ASSERT_EQ(out.open(0), MidiResult::NoError);
    ASSERT_EQ(openNamed(in, "seq:out"), MidiResult::NoError);

    peer.killServer();
    runOrAbortOnHang("both services after the server died", 30s, [&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
      while (in.isOpen() && std::chrono::steady_clock::now() < deadline) test::sleepMs(5);
      if (inputFirst) {
        EXPECT_EQ(in.portCount(), 0u);
      }
      EXPECT_EQ(out.deviceCount(), 0u);
      EXPECT_EQ(in.portCount(), 0u);
    });

    ASSERT_TRUE(peer.startServer());
    ASSERT_TRUE(peer.startCapture("cap"));
    ASSERT_TRUE(seq.start(peer));
    runOrAbortOnHang("both services on the next server", 30s, [&] {
      EXPECT_EQ(out.deviceCount(), 1u);
      EXPECT_EQ(out.open(0), MidiResult::NoError);
      EXPECT_EQ(openNamed(in, "seq:out"), MidiResult::NoError);
    });
  }
}

TEST(JackInNoServer, ListsNothingAndOpensNothing) {
  JackPeer peer;  // points this process at a server name that nothing runs
  JackInService in;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!in.prepare()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never ready";
    test::sleepMs(1);
  }
  EXPECT_EQ(in.portCount(), 0u);
  EXPECT_FALSE(in.available());
  EXPECT_FALSE(in.notifiesPortChanges());
  EXPECT_EQ(in.open(InPortIndex{0}), MidiResult::BadDeviceId);
  EXPECT_EQ(in.close(), MidiResult::InvalHandle);
}

}  // namespace
}  // namespace gsod
