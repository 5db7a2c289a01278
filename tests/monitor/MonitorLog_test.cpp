#include "monitor/MonitorLog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "monitor/MessageDescriber.h"

namespace gsod {
namespace {

constexpr std::array<std::uint8_t, 11> kReset{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                              0x00, 0x7F, 0x00, 0x41, 0xF7};
constexpr std::array<std::uint8_t, 3> kPan{0xB0, 0x0A, 0x40};

// A log holding `count` pan lines whose times are their order numbers.
MonitorLog filled(std::size_t count, std::size_t capacity = MonitorLog::kMaxLines) {
  MonitorLog log(capacity);
  for (std::size_t i = 0; i < count; ++i)
    log.append(static_cast<std::int64_t>(i), kPan, "CC10 pan 64");
  return log;
}

TEST(MonitorLog, LinesShowTimeBytesMeaningAndFailure) {
  MonitorLog log;
  log.append(1234, kReset, "GS reset");
  log.append(1300, kPan, "CC10 pan 64", "error3");
  log.append(12345678, {}, "", "error1");  // a failure with no message, and a long run
  EXPECT_EQ(log.text(),
            "   1234 ms  F0 41 10 42 12 40 00 7F 00 41 F7  GS reset\n"
            "   1300 ms  B0 0A 40  CC10 pan 64  [error3]\n"
            "12345678 ms  [error1]\n");
  EXPECT_EQ(log.at(1).hex, "B0 0A 40");
  EXPECT_EQ(log.at(1).failure, "error3");
}

// A line lives as long as the log: a 4 KB message keeps the hex of its
// first bytes and its length, one of the bound's size keeps all of it.
TEST(MonitorLog, ALineKeepsTheHexOfTheFirstBytesOnly) {
  constexpr std::size_t kLongest = 4096;
  for (const std::size_t size : {kMaxHexBytes, kMaxHexBytes + 1, kLongest}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> message(size, 0x11);
    message.front() = 0xF0;
    message.back() = 0xF7;
    MonitorLog log;
    log.append(0, message, "SysEx");
    const std::string& hex = log.at(0).hex;
    const std::size_t shown = std::min(size, kMaxHexBytes);
    EXPECT_EQ(hex.substr(0, 6), "F0 11 ");
    const std::string tail = size > kMaxHexBytes ? " … " + std::to_string(size) + " bytes" : "";
    EXPECT_EQ(hex.size(), shown * 3 - 1 + tail.size());
    EXPECT_EQ(hex.substr(hex.size() - tail.size()), tail);
    if (tail.empty()) EXPECT_EQ(hex.substr(hex.size() - 2), "F7");
  }
}

TEST(MonitorLog, KeepsTheNewestTenThousandLines) {
  MonitorLog log = filled(MonitorLog::kMaxLines);
  EXPECT_EQ(log.size(), MonitorLog::kMaxLines);
  EXPECT_EQ(log.at(0).timeMs, 0);

  log.append(20000, kReset, "GS reset");
  ASSERT_EQ(log.size(), MonitorLog::kMaxLines);
  EXPECT_EQ(log.at(0).timeMs, 1);  // line 0 dropped
  EXPECT_EQ(log.at(0).sequence, 1u);
  EXPECT_EQ(log.at(log.size() - 1).meaning, "GS reset");
  EXPECT_EQ(log.at(log.size() - 1).sequence, MonitorLog::kMaxLines);
}

TEST(MonitorLog, SmallCapacityDropsInOrder) {
  MonitorLog log = filled(5, 3);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.at(0).timeMs, 2);
  EXPECT_EQ(log.at(2).timeMs, 4);
  EXPECT_EQ(MonitorLog(0).capacity(), 1u);  // a zero bound would drop everything
}

TEST(MonitorLog, ClearDropsLinesButSequencesGoOn) {
  MonitorLog log = filled(4);
  log.clear();
  EXPECT_EQ(log.size(), 0u);
  EXPECT_EQ(log.text(), "");

  log.append(10, kReset, "GS reset");
  EXPECT_EQ(log.at(0).sequence, 4u);
  EXPECT_EQ(log.indexFrom(0), 0u);  // a view from before the clear gets what is there
}

// A view that looked at endSequence() takes only what came after.
TEST(MonitorLog, ViewTakesOnlyWhatCameSinceItLooked) {
  MonitorLog log = filled(3);
  const std::uint64_t seen = log.endSequence();
  EXPECT_EQ(log.indexFrom(seen), log.size());
  EXPECT_EQ(log.text(log.indexFrom(seen)), "");

  log.append(100, kReset, "GS reset");
  log.append(101, kPan, "CC10 pan 64");
  EXPECT_EQ(log.indexFrom(seen), 3u);
  EXPECT_EQ(log.text(log.indexFrom(seen)),
            "    100 ms  F0 41 10 42 12 40 00 7F 00 41 F7  GS reset\n"
            "    101 ms  B0 0A 40  CC10 pan 64\n");
}

TEST(MonitorLog, ViewThatFellBehindTheDroppedLinesGetsAllHeld) {
  MonitorLog log = filled(3, 3);
  const std::uint64_t seen = log.endSequence();  // 3
  for (int i = 0; i < 5; ++i) log.append(50 + i, kPan, "CC10 pan 64");
  // Sequences 3..7 were added; 3 and 4 are already dropped.
  EXPECT_EQ(log.at(0).sequence, 5u);
  EXPECT_EQ(log.indexFrom(seen), 0u);
  EXPECT_EQ(log.indexFrom(6), 1u);
  EXPECT_EQ(log.indexFrom(1000), log.size());
}

}  // namespace
}  // namespace gsod
