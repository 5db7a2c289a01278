#include <gtest/gtest.h>

#include <vector>

#include "midi/GsMessages.h"

namespace gsod {
namespace {

struct ChecksumCase {
  std::vector<std::uint8_t> body;
  std::uint8_t sum;
};

TEST(RolandChecksum, BringsAddressAndDataToMultipleOf128) {
  const ChecksumCase cases[] = {
      {{0x40, 0x00, 0x7F, 0x00}, 0x41},
      {{0x40, 0x41, 0x22, 0x01}, 0x5C},
      {{0x40, 0x41, 0x22, 0x00}, 0x5D},
      {{0x40, 0x03, 0x00, 0x11, 0x03}, 0x29},
      {{0x40, 0x03, 0x04, 0x39}, 0x00},  // sum 0x80: 00, never 80
      {{0x40, 0x03, 0x19, 0x24}, 0x00},
      {{0x40, 0x03, 0x04, 0x30}, 0x09},
      {{0x00, 0x00, 0x00, 0x00}, 0x00},
      {{0x7F, 0x7F, 0x7F, 0x7F}, 0x04},
  };
  for (const auto& c : cases) {
    const std::uint8_t sum = rolandChecksum(c.body);
    EXPECT_EQ(sum, c.sum) << "body of " << c.body.size() << " bytes starting " << int(c.body[2]);
    EXPECT_LT(sum, 0x80);
  }
}

TEST(RolandChecksum, NeverEighty) {
  for (int addr = 0; addr < 128; ++addr)
    for (int data = 0; data < 128; ++data) {
      const std::vector<std::uint8_t> body{0x40, 0x03, std::uint8_t(addr), std::uint8_t(data)};
      const unsigned total = 0x40 + 0x03 + addr + data + rolandChecksum(body);
      ASSERT_EQ(total % 128, 0u);
      ASSERT_LT(rolandChecksum(body), 0x80);
    }
}

TEST(GsMessageTable, StoredMessagesCarryTheirOwnChecksumsAndLengths) {
  const struct {
    GsFixed which;
    std::uint32_t length;
  } cases[] = {{GsFixed::GsReset, 11}, {GsFixed::EfxAssignOn, 11},
               {GsFixed::EfxAssignOff, 11}, {GsFixed::EfxType, 12}};
  for (const auto& c : cases) {
    const GsMessage m = gsFixedMessage(c.which);
    ASSERT_EQ(m.length, c.length);
    const std::vector<std::uint8_t> bytes(m.bytes, m.bytes + m.length);
    EXPECT_EQ(bytes.front(), 0xF0);
    EXPECT_EQ(bytes.back(), 0xF7);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 5),
              (std::vector<std::uint8_t>{0x41, 0x10, 0x42, 0x12}));
    const std::vector<std::uint8_t> body(bytes.begin() + 5, bytes.end() - 2);
    EXPECT_EQ(rolandChecksum(body), bytes[bytes.size() - 2]);
  }
}

TEST(BuildDt1, OneDataByteMessage) {
  const auto m = buildDt1(0x40, 0x03, 0x04, 0x30);
  const std::array<std::uint8_t, 11> expected{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                              0x03, 0x04, 0x30, 0x09, 0xF7};
  EXPECT_EQ(m, expected);
}

}  // namespace
}  // namespace gsod
