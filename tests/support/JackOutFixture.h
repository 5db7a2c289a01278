#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "midi/backends/jack/JackOutService.h"
#include "support/JackPeer.h"

namespace gsod::test {

inline const std::vector<std::uint8_t> kGsReset{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
inline const char* const kGsResetHex = "f0 41 10 42 12 40 00 7f 00 41 f7";

inline void settle(const JackOutService& out) { std::this_thread::sleep_for(std::chrono::milliseconds(out.settleMs())); }

inline MidiResult sendLong(JackOutService& out, const std::vector<std::uint8_t>& bytes) {
  MidiHeader h;
  h.data = bytes.data();
  h.length = static_cast<std::uint32_t>(bytes.size());
  const MidiResult prepared = out.prepareHeader(h);
  if (prepared != MidiResult::NoError) return prepared;
  return out.longMessage(h);
}

// Device ID of the port named `name` in the last snapshot, or count.
inline unsigned idOf(MidiOutService& out, unsigned count, const std::string& name) {
  for (unsigned id = 0; id < count; ++id) {
    std::string n;
    if (out.deviceName(id, n) == MidiResult::NoError && n == name) return id;
  }
  return count;
}

// A private JACK server with the captures cap-a and cap-b, in that order.
class JackOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.startServer());
    ASSERT_TRUE(peer.startCapture("cap-a"));
    ASSERT_TRUE(peer.startCapture("cap-b"));
  }

  // Opens the capture `client` on `out` and waits for the connection.
  void openCapture(JackOutService& out, const std::string& client) {
    const unsigned n = out.deviceCount();
    const unsigned id = idOf(out, n, JackPeer::inputPort(client));
    ASSERT_LT(id, n) << client << " not listed";
    ASSERT_EQ(out.open(id), MidiResult::NoError);
    settle(out);
  }

  JackPeer peer;
};

}  // namespace gsod::test
