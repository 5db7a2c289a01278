#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInputParser.h"
#include "midi/ShortMessage.h"
#include "midi/backends/jack/JackInService.h"
#include "midi/backends/jack/JackOutService.h"
#include "support/HexBytes.h"
#include "support/JackMidiSender.h"
#include "support/JackProbe.h"
#include "support/JackOutFixture.h"

// The output and the input on one JACK client of ours: what the server
// sees of the program while it sends and listens.
namespace gsod {
namespace {

using test::hexBytes;
using test::JackMidiSender;
using test::JackPeer;
using test::JackOutTest;

constexpr int kWaitMs = 5000;

class JackSessionShared : public JackOutTest {
 protected:
  void SetUp() override {
    JackOutTest::SetUp();
    ASSERT_TRUE(sender.start());
    probe.reset(test::JackProbe(peer.serverName()).open());
    ASSERT_NE(probe, nullptr);
  }

  // Every port of a client whose name starts with ours, sorted.
  std::vector<std::string> ourPorts() const {
    std::vector<std::string> names;
    const char** ports = jack_get_ports(probe.get(), "^gs-od-editor", nullptr, 0);
    for (const char** p = ports; p && *p; ++p) names.emplace_back(*p);
    jack_free(ports);
    std::sort(names.begin(), names.end());
    return names;
  }

  void openInput(JackInService& in, const std::string& source) {
    const unsigned n = in.portCount();
    for (unsigned i = 0; i < n; ++i) {
      std::string name;
      if (in.portName(InPortIndex{static_cast<int>(i)}, name) == MidiResult::NoError && name == source) {
        ASSERT_EQ(in.open(InPortIndex{static_cast<int>(i)}), MidiResult::NoError);
        return;
      }
    }
    FAIL() << source << " not listed";
  }

  JackMidiSender sender{"seq", peer.serverName()};
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> probe{nullptr, &jack_client_close};
};

TEST_F(JackSessionShared, OutputAndInputArePortsOfOneClientThatGoWithTheirClose) {
  JackOutService out;
  JackInService in;
  openCapture(out, "cap-a");
  openInput(in, "seq:out");
  EXPECT_EQ(ourPorts(), (std::vector<std::string>{"gs-od-editor:in", "gs-od-editor:out"}));

  // The one process callback serves both ports in the same cycles.
  ASSERT_EQ(out.shortMessage(packShortMessage(0x90, 0x3C, 0x64)), MidiResult::NoError);
  sender.queueCycle({hexBytes("B0 4A 10")});
  ASSERT_TRUE(sender.waitSent());
  EXPECT_EQ(peer.waitForLines("cap-a", 1, kWaitMs), std::vector<std::string>{"90 3c 64"});
  MidiInputParser parser;
  std::vector<InputMessage> received;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (received.empty() && std::chrono::steady_clock::now() < deadline) {
    for (const ReceivedBytes& run : in.takeReceived()) parser.feed(run, received);
    test::sleepMs(5);
  }
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].bytes, hexBytes("B0 4A 10"));

  EXPECT_EQ(in.close(), MidiResult::NoError);
  EXPECT_EQ(ourPorts(), std::vector<std::string>{"gs-od-editor:out"});
  EXPECT_EQ(out.close(), MidiResult::NoError);
  EXPECT_TRUE(ourPorts().empty());
  // Opened again after both closed, the client takes part once more.
  openCapture(out, "cap-b");
  ASSERT_EQ(out.shortMessage(packShortMessage(0x80, 0x3C, 0x40)), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-b", 1, kWaitMs), std::vector<std::string>{"80 3c 40"});
}

TEST_F(JackSessionShared, ASecondOutputOfTheProcessGetsAClientOfItsOwn) {
  JackOutService first;
  JackOutService second;
  openCapture(first, "cap-a");
  openCapture(second, "cap-b");
  EXPECT_EQ(ourPorts(), (std::vector<std::string>{"gs-od-editor-01:out", "gs-od-editor:out"}));
  ASSERT_EQ(first.shortMessage(packShortMessage(0x90, 0x3C, 0x64)), MidiResult::NoError);
  ASSERT_EQ(second.shortMessage(packShortMessage(0x91, 0x3C, 0x64)), MidiResult::NoError);
  EXPECT_EQ(peer.waitForLines("cap-a", 1, kWaitMs), std::vector<std::string>{"90 3c 64"});
  EXPECT_EQ(peer.waitForLines("cap-b", 1, kWaitMs), std::vector<std::string>{"91 3c 64"});
}

// A second instance's client is renamed by the server: its own output is
// no source for it, the first instance's is.
TEST_F(JackSessionShared, ASecondInstanceListsTheFirstsOutputAsAnInputButNotItsOwn) {
  JackOutService firstOut;
  JackInService firstIn;
  JackOutService secondOut;
  JackInService secondIn;
  openCapture(firstOut, "cap-a");
  openInput(firstIn, "seq:out");
  openCapture(secondOut, "cap-b");
  openInput(secondIn, "seq:out");
  const auto listed = [](JackInService& in) {
    std::vector<std::string> names;
    const unsigned n = in.portCount();
    for (unsigned i = 0; i < n; ++i) {
      std::string name;
      if (in.portName(InPortIndex{static_cast<int>(i)}, name) == MidiResult::NoError && !in.isOwnPort(name))
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(listed(secondIn), (std::vector<std::string>{"gs-od-editor:out", "seq:out"}));
  EXPECT_EQ(listed(firstIn), (std::vector<std::string>{"gs-od-editor-01:out", "seq:out"}));
}

}  // namespace
}  // namespace gsod
