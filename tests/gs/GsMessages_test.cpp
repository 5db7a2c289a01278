#include "gs/GsMessages.h"

#include <gtest/gtest.h>

#include <vector>

#include "gs/GsSysEx.h"
#include "support/HexBytes.h"

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RolandChecksum, BringsAddressAndDataToMultipleOf128) {
  const struct {
    Bytes body;
    std::uint8_t sum;
  } cases[] = {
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
  for (const auto& c : cases) EXPECT_EQ(GsSysEx::checksum(c.body), c.sum) << int(c.body[2]);
}

TEST(RolandChecksum, NeverEighty) {
  for (int addr = 0; addr < 128; ++addr)
    for (int data = 0; data < 128; ++data) {
      const Bytes body{0x40, 0x03, std::uint8_t(addr), std::uint8_t(data)};
      const unsigned total = 0x40 + 0x03 + addr + data + GsSysEx::checksum(body);
      ASSERT_EQ(total % 128, 0u);
      ASSERT_LT(GsSysEx::checksum(body), 0x80);
    }
}

// The messages the program has always sent, byte for byte.
TEST(GsMessages, NamedMessagesAtTheDefaultDevice) {
  const GsDeviceId dev;
  EXPECT_EQ(GsMessages::gsReset(dev), (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
  EXPECT_EQ(GsMessages::effectType(dev, 0x1103),
            (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x11, 0x03, 0x29, 0xF7}));
  EXPECT_EQ(GsMessages::effectAssign(dev, GsPart(1), true),
            (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x01, 0x5C, 0xF7}));
  EXPECT_EQ(GsMessages::effectAssign(dev, GsPart(1), false),
            (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x00, 0x5D, 0xF7}));
  EXPECT_EQ(GsMessages::effectValue(dev, 0x04, 0x30),
            (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x30, 0x09, 0xF7}));
}

// Parts 1..9 are blocks 1..9, part 10 block 0, parts 11..16 blocks A..F;
// each assign message carries its own checksum.
TEST(GsMessages, EveryPartsAssignBytes) {
  const struct {
    int part;
    std::uint8_t mid;
    std::uint8_t onSum;
  } cases[] = {
      {1, 0x41, 0x5C},  {2, 0x42, 0x5B},  {3, 0x43, 0x5A},  {4, 0x44, 0x59},
      {5, 0x45, 0x58},  {6, 0x46, 0x57},  {7, 0x47, 0x56},  {8, 0x48, 0x55},
      {9, 0x49, 0x54},  {10, 0x40, 0x5D}, {11, 0x4A, 0x53}, {12, 0x4B, 0x52},
      {13, 0x4C, 0x51}, {14, 0x4D, 0x50}, {15, 0x4E, 0x4F}, {16, 0x4F, 0x4E},
  };
  for (const auto& c : cases) {
    const GsPart part(c.part);
    EXPECT_EQ(GsMessages::effectAssign(GsDeviceId{}, part, true),
              (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, c.mid, 0x22, 0x01, c.onSum, 0xF7}))
        << "part " << c.part;
    EXPECT_EQ(GsMessages::effectAssign(GsDeviceId{}, part, false),
              (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, c.mid, 0x22, 0x00,
                     static_cast<std::uint8_t>(c.onSum + 1), 0xF7}))
        << "part " << c.part;
    EXPECT_EQ(part.channel(), c.part - 1);
    EXPECT_EQ(GsPart::fromBlock(c.mid & 0x0F), part) << "part " << c.part;
    EXPECT_TRUE(GsMessages::isEffectAssign(part.effectAssignAddress()));
  }
  EXPECT_FALSE(GsMessages::isEffectAssign(GsAddress(0x40, 0x41, 0x23)));
  EXPECT_FALSE(GsMessages::isEffectAssign(GsAddress(0x40, 0x11, 0x22)));
}

// The device byte lies outside the sum: only byte 2 changes.
TEST(GsMessages, DeviceIdChangesOnlyTheDeviceByte) {
  for (int id : {17, 18, 25, 32}) {
    Bytes expected{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x01, 0x5C, 0xF7};
    expected[2] = static_cast<std::uint8_t>(0x10 + id - 17);
    EXPECT_EQ(GsMessages::effectAssign(GsDeviceId(id), GsPart(1), true), expected) << id;
  }
}

// Only a well-formed reset, addressed to any device, counts as one.
TEST(GsMessages, RecognisesAGsReset) {
  using test::hexBytes;
  const struct {
    const char* name;
    Bytes message;
    bool reset;
  } cases[] = {
      {"reset, device 10h", hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7"), true},
      {"reset, device 1Fh", GsMessages::gsReset(GsDeviceId(32)), true},
      {"reset, every device", hexBytes("F0 41 7F 42 12 40 00 7F 00 41 F7"), true},
      {"wrong checksum", hexBytes("F0 41 10 42 12 40 00 7F 00 40 F7"), false},
      {"value 01h", test::gsDataSet({0x40, 0x00, 0x7F, 0x01}), false},
      {"two data bytes", test::gsDataSet({0x40, 0x00, 0x7F, 0x00, 0x00}), false},
      {"a request", GsSysEx::rq1(GsDeviceId{}, GsMessages::kResetAddress, 1), false},
      {"effect type", GsMessages::effectType(GsDeviceId{}, 0x1103), false},
      {"GM system on", hexBytes("F0 7E 7F 09 01 F7"), false},
      {"cut short", hexBytes("F0 41 10 42 12 40 00 7F"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(GsMessages::isGsReset(c.message), c.reset) << c.name;
}

TEST(GsMessages, EffectBlockBounds) {
  EXPECT_TRUE(GsMessages::isInEffectBlock(GsAddress(0x40, 0x03, 0x00)));
  EXPECT_TRUE(GsMessages::isInEffectBlock(GsAddress(0x40, 0x03, 0x1F)));
  EXPECT_FALSE(GsMessages::isInEffectBlock(GsAddress(0x40, 0x03, 0x20)));
  EXPECT_FALSE(GsMessages::isInEffectBlock(GsAddress(0x40, 0x02, 0x7F)));
  EXPECT_EQ(GsMessages::effectOffset(GsAddress(0x40, 0x03, 0x1B)), 0x1B);
}

}  // namespace
}  // namespace gsod
