#include "smf/SmfBytes.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HexBytes.h"

namespace gsod {
namespace {

using test::hexBytes;
using Bytes = std::vector<std::uint8_t>;

// The Standard MIDI File format's own examples of variable-length numbers.
TEST(SmfVlq, WritesAndReadsTheFormatsExamples) {
  const struct {
    std::uint32_t value;
    const char* bytes;
  } cases[] = {
      {0x00000000, "00"},          {0x00000040, "40"},          {0x0000007F, "7F"},
      {0x00000080, "81 00"},       {0x00002000, "C0 00"},       {0x00003FFF, "FF 7F"},
      {0x00004000, "81 80 00"},    {0x00100000, "C0 80 00"},    {0x001FFFFF, "FF FF 7F"},
      {0x00200000, "81 80 80 00"}, {0x08000000, "C0 80 80 00"}, {kSmfLargestVlq, "FF FF FF 7F"},
  };
  for (const auto& c : cases) {
    Bytes written;
    putSmfVlq(written, c.value);
    EXPECT_EQ(written, hexBytes(c.bytes)) << c.bytes;
    Bytes followed = hexBytes(c.bytes);
    followed.push_back(0x55);  // the next event's byte is not part of it
    const SmfVlq read = readSmfVlq(followed);
    EXPECT_EQ(read.status, SmfVlq::Status::Read) << c.bytes;
    EXPECT_EQ(read.value, c.value) << c.bytes;
    EXPECT_EQ(read.size, written.size()) << c.bytes;
  }
}

TEST(SmfVlq, SaysWhetherANumberIsCutOrTooLong) {
  const struct {
    const char* bytes;
    SmfVlq::Status status;
  } cases[] = {
      {"", SmfVlq::Status::Cut},
      {"81", SmfVlq::Status::Cut},
      {"FF FF FF", SmfVlq::Status::Cut},
      {"FF FF FF FF 7F", SmfVlq::Status::TooLong},
      {"80 80 80 80 00", SmfVlq::Status::TooLong},
  };
  for (const auto& c : cases) EXPECT_EQ(readSmfVlq(hexBytes(c.bytes)).status, c.status) << c.bytes;
}

}  // namespace
}  // namespace gsod
