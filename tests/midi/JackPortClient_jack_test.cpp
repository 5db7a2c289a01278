#include <gtest/gtest.h>
#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/backends/jack/JackClientRegistry.h"
#include "midi/backends/jack/JackPortClient.h"
#include "support/HexBytes.h"
#include "support/JackMidiSender.h"
#include "support/JackProbe.h"
#include "support/JackOutFixture.h"

// Our client's process callback and what runs outside it.
namespace gsod {
namespace {

using test::hexBytes;

constexpr int kWaitMs = 5000;

// Holds whoever enters it until opened, or until the test gives up.
class Gate {
 public:
  void hold() {
    std::unique_lock lock(mutex_);
    held_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::milliseconds(2 * kWaitMs), [this] { return open_; });
  }
  bool waitHeld(std::chrono::milliseconds within) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, within, [this] { return held_; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool open_ = false;
};

class JackPortClientCycles : public test::JackOutTest {
 protected:
  void SetUp() override {
    JackOutTest::SetUp();
    ASSERT_TRUE(sender.start());
    probe.reset(test::JackProbe(peer.serverName()).open());
    ASSERT_NE(probe, nullptr);
  }
  void TearDown() override { gate.open(); }

  bool connect(const std::string& from, const std::string& to) {
    return jack_connect(probe.get(), from.c_str(), to.c_str()) == 0;
  }

  Gate gate;
  test::JackMidiSender sender{"seq", peer.serverName()};
  std::unique_ptr<jack_client_t, decltype(&jack_client_close)> probe{nullptr, &jack_client_close};
};

// What arrives is handed on outside the cycle: a receiver that takes its
// time (the window's thread busy, a lock held) stalls neither our output,
// which the same callback serves, nor the server.
TEST_F(JackPortClientCycles, AReceiverThatHangsHoldsUpNeitherTheOutputNorTheCycles) {
  std::unique_ptr<JackPortClient> client = JackPortClient::open("gs-od-editor", JackClientRegistry::process());
  ASSERT_NE(client, nullptr);
  std::vector<std::uint8_t> received;
  const std::string in = client->addInput(
      "in",
      [this, &received](std::span<const std::uint8_t> bytes) {
        received.assign(bytes.begin(), bytes.end());
        gate.hold();
      },
      [](std::size_t) {});
  const std::string out = client->addOutput("out");
  ASSERT_FALSE(in.empty());
  ASSERT_FALSE(out.empty());
  // Made in this order, the output's connection carries messages by the
  // time the input's has carried one.
  ASSERT_TRUE(connect(out, test::JackPeer::inputPort("cap-a")));
  ASSERT_TRUE(connect(sender.port(), in));

  // Sent again until the connection carries it; the first one holds the receiver.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!gate.waitHeld(std::chrono::milliseconds(100)) && std::chrono::steady_clock::now() < until) {
    sender.queueCycle({hexBytes("B0 4A 10")});
    ASSERT_TRUE(sender.waitSent());
  }
  ASSERT_TRUE(gate.waitHeld(std::chrono::milliseconds(0)));
  EXPECT_EQ(received, hexBytes("B0 4A 10"));
  const std::vector<std::uint8_t> noteOn = hexBytes("90 3C 64");
  ASSERT_TRUE(client->write(noteOn.data(), noteOn.size()));
  EXPECT_EQ(peer.waitForLines("cap-a", 1, kWaitMs), std::vector<std::string>{"90 3c 64"});
  EXPECT_TRUE(client->alive());

  gate.open();
  client->removeInput();
  client->removeOutput();
}

}  // namespace
}  // namespace gsod
