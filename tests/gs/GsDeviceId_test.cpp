#include "gs/GsDeviceId.h"

#include <gtest/gtest.h>

#include "gs/GsAddress.h"
#include "gs/GsPart.h"

namespace gsod {
namespace {

TEST(GsDeviceId, NumbersAndBytesConvertAndHoldToTheRange) {
  const struct {
    int id;
    std::uint8_t byte;
  } cases[] = {{17, 0x10}, {18, 0x11}, {25, 0x18}, {32, 0x1F}};
  for (const auto& c : cases) {
    EXPECT_EQ(GsDeviceId(c.id).byte(), c.byte) << c.id;
    EXPECT_EQ(GsDeviceId::fromByte(c.byte).number(), c.id) << c.id;
  }
  // Out of range goes to the nearest end, whoever asks.
  EXPECT_EQ(GsDeviceId(0).byte(), 0x10);
  EXPECT_EQ(GsDeviceId(16).byte(), 0x10);
  EXPECT_EQ(GsDeviceId(33).byte(), 0x1F);
  EXPECT_EQ(GsDeviceId(-5).byte(), 0x10);
  EXPECT_EQ(GsDeviceId::fromByte(0x00).number(), 17);
  EXPECT_EQ(GsDeviceId::fromByte(0x7F).number(), 32);
  EXPECT_EQ(GsDeviceId{}.number(), 17);
}

TEST(GsDeviceId, ReadersAcceptTheModulesRangeAndBroadcast) {
  for (int b = 0; b < 0x80; ++b) {
    const bool expected = (b >= 0x10 && b <= 0x1F) || b == 0x7F;
    EXPECT_EQ(GsDeviceId::isAcceptedByte(static_cast<std::uint8_t>(b)), expected) << b;
  }
}

TEST(GsPart, HeldToSixteenParts) {
  EXPECT_EQ(GsPart(0).number(), 1);
  EXPECT_EQ(GsPart(17).number(), 16);
  EXPECT_EQ(GsPart(-3).channel(), 0);
}

TEST(GsAddress, SevenBitDigits) {
  const GsAddress a(0x40, 0x03, 0x7F);
  EXPECT_EQ(a.value(), (0x40u << 14) | (0x03u << 7) | 0x7Fu);
  EXPECT_EQ(a.plus(1), GsAddress(0x40, 0x04, 0x00));
  EXPECT_EQ(GsAddress(0x7F, 0x7F, 0x7F).plus(1), GsAddress(0, 0, 0));
  EXPECT_EQ(GsAddress::fromValue(a.value()).bytes(), (std::array<std::uint8_t, 3>{0x40, 0x03, 0x7F}));
  // A byte with the status bit set keeps its seven data bits only.
  EXPECT_EQ(GsAddress(0xC0, 0x83, 0x84), GsAddress(0x40, 0x03, 0x04));
}

}  // namespace
}  // namespace gsod
