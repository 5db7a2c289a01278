#include <gtest/gtest.h>

#include <vector>

#include "effect/EffectParameters.h"
#include "midi/GsMessages.h"

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes stored(GsFixed which) {
  const GsMessage m = gsFixedMessage(which);
  return {m.bytes, m.bytes + m.length};
}

TEST(DeviceId, IdsAndBytesConvertAndClamp) {
  const struct {
    int id;
    std::uint8_t byte;
  } cases[] = {{17, 0x10}, {18, 0x11}, {25, 0x18}, {32, 0x1F}};
  for (const auto& c : cases) {
    EXPECT_EQ(deviceIdToByte(c.id), c.byte) << c.id;
    EXPECT_EQ(byteToDeviceId(c.byte), c.id) << c.id;
  }
  // Out of range goes to the nearest end.
  EXPECT_EQ(deviceIdToByte(0), 0x10);
  EXPECT_EQ(deviceIdToByte(16), 0x10);
  EXPECT_EQ(deviceIdToByte(33), 0x1F);
  EXPECT_EQ(deviceIdToByte(-5), 0x10);
  EXPECT_EQ(byteToDeviceId(0x00), 17);
  EXPECT_EQ(byteToDeviceId(0x7F), 32);
}

// Every stored message at IDs 17, 18 and 32: only byte 2 changes, so the
// stored checksum still holds; the default is the stored message itself.
TEST(DeviceId, FixedMessagesCarryTheDeviceByteAndKeepTheirChecksum) {
  const GsFixed all[] = {GsFixed::GsReset, GsFixed::EfxAssignOn, GsFixed::EfxAssignOff,
                         GsFixed::EfxType};
  for (GsFixed which : all) {
    const Bytes original = stored(which);
    EXPECT_EQ(gsFixedBytes(which), original);
    for (int id : {17, 18, 32}) {
      const Bytes sent = gsFixedBytes(which, deviceIdToByte(id));
      ASSERT_EQ(sent.size(), original.size());
      Bytes expected = original;
      expected[2] = static_cast<std::uint8_t>(0x10 + id - 17);
      EXPECT_EQ(sent, expected) << "message " << int(which) << " id " << id;
      const Bytes body(sent.begin() + 5, sent.end() - 2);
      EXPECT_EQ(rolandChecksum(body), sent[sent.size() - 2]);
    }
  }
  // A byte outside 10h..1Fh is held to the range, never sent as is.
  EXPECT_EQ(gsFixedBytes(GsFixed::GsReset, 0x7F)[2], 0x1F);
  EXPECT_EQ(gsFixedBytes(GsFixed::GsReset, 0x00)[2], 0x10);
}

TEST(DeviceId, Dt1AndParameterMessagesCarryTheDeviceByte) {
  const std::array<std::uint8_t, 11> atDefault{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                               0x03, 0x04, 0x30, 0x09, 0xF7};
  EXPECT_EQ(buildDt1(0x40, 0x03, 0x04, 0x30), atDefault);
  EXPECT_EQ(buildParamMessage(1, 0x30), atDefault);
  for (int id : {17, 18, 32}) {
    auto expected = atDefault;
    expected[2] = deviceIdToByte(id);
    EXPECT_EQ(buildDt1(0x40, 0x03, 0x04, 0x30, deviceIdToByte(id)), expected) << id;
    EXPECT_EQ(buildParamMessage(1, 0x30, deviceIdToByte(id)), expected) << id;
  }
  EXPECT_EQ(buildDt1(0x40, 0x03, 0x04, 0x30, 0x20)[2], 0x1F);
}

TEST(DeviceId, WithDeviceByteLeavesShortInputAlone) {
  EXPECT_EQ(withDeviceByte(Bytes{0xF0, 0x41}, 0x11), (Bytes{0xF0, 0x41}));
  EXPECT_EQ(withDeviceByte(Bytes{}, 0x11), Bytes{});
}

}  // namespace
}  // namespace gsod
