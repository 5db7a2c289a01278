#include "export/MuseText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/OdOffsets.h"

namespace gsod {
namespace {

EffectSound startPositions() { return EffectSound::initial(); }

TEST(MuseTextTest, StartPositionsGiveTheExactText) {
  const std::string expected =
      "*DATA\"41,10,42,12(40,03,00,11,03)\"\r\n"
      "*DATA\"41,10,42,12(40,03,03,00)\"\r\n"
      "*DATA\"41,10,42,12(40,03,04,30)\"\r\n"
      "*DATA\"41,10,42,12(40,03,05,01)\"\r\n"
      "*DATA\"41,10,42,12(40,03,06,01)\"\r\n"
      "*DATA\"41,10,42,12(40,03,12,00)\"\r\n"
      "*DATA\"41,10,42,12(40,03,13,60)\"\r\n"
      "*DATA\"41,10,42,12(40,03,08,01)\"\r\n"
      "*DATA\"41,10,42,12(40,03,09,4C)\"\r\n"
      "*DATA\"41,10,42,12(40,03,0A,03)\"\r\n"
      "*DATA\"41,10,42,12(40,03,0B,01)\"\r\n"
      "*DATA\"41,10,42,12(40,03,14,7F)\"\r\n"
      "*DATA\"41,10,42,12(40,03,15,54)\"\r\n"
      "*DATA\"41,10,42,12(40,03,16,7F)\"\r\n"
      "*DATA\"41,10,42,12(40,03,17,28)\"\r\n"
      "*DATA\"41,10,42,12(40,03,18,00)\"\r\n"
      "*DATA\"41,10,42,12(40,03,19,00)\"\r\n"
      "\r\n"
      ";*DATA\"41,10,42,12(40,41,22,01)\";A Member\r\n"
      ";*DATA\"41,10,42,12(40,42,22,01)\";B Member\r\n"
      ";*DATA\"41,10,42,12(40,43,22,01)\";C Member\r\n"
      ";*DATA\"41,10,42,12(40,44,22,01)\";D Member\r\n"
      ";*DATA\"41,10,42,12(40,45,22,01)\";E Member\r\n"
      ";*DATA\"41,10,42,12(40,46,22,01)\";F Member\r\n"
      ";*DATA\"41,10,42,12(40,47,22,01)\";G Member\r\n"
      ";*DATA\"41,10,42,12(40,48,22,01)\";H Member\r\n"
      ";*DATA\"41,10,42,12(40,49,22,01)\";I Member\r\n"
      ";*DATA\"41,10,42,12(40,4A,22,01)\";J Member\r\n"
      ";*DATA\"41,10,42,12(40,4B,22,01)\";K Member\r\n"
      ";*DATA\"41,10,42,12(40,4C,22,01)\";L Member\r\n"
      ";*DATA\"41,10,42,12(40,4D,22,01)\";M Member\r\n"
      ";*DATA\"41,10,42,12(40,4E,22,01)\";N Member\r\n"
      ";*DATA\"41,10,42,12(40,4F,22,01)\";O Member\r\n"
      ";*DATA\"41,10,42,12(40,40,22,01)\";Z Member\r\n";
  EXPECT_EQ(buildMuseText(startPositions(), GsDeviceId{}), expected);
}

// The two value digits of slider `index`, whose line follows the
// effect-type line and ends in `vv)"`.
std::string valueField(const std::string& text, std::size_t index) {
  std::size_t begin = 0;
  for (std::size_t skip = 0; skip <= index; ++skip) begin = text.find("\r\n", begin) + 2;
  const std::size_t end = text.find("\r\n", begin);
  return text.substr(end - 4, 2);
}

TEST(MuseTextTest, ValuesAreTwoUpperCaseHexDigits) {
  const struct {
    int position;
    const char* written;
  } cases[] = {
      {0, "00"}, {1, "01"}, {10, "0A"}, {48, "30"}, {127, "7F"},
      // Held to the slider range rather than written as 3 digits or garbage.
      {128, "7F"}, {300, "7F"}, {-1, "00"},
  };
  for (const auto& c : cases) {
    for (std::size_t slider : {std::size_t{0}, std::size_t{15}}) {
      EffectSound positions = startPositions();
      positions.setValue(od::kRows[slider], c.position);
      const std::string text = buildMuseText(positions, GsDeviceId{});
      EXPECT_EQ(valueField(text, slider), c.written) << "position " << c.position << " slider " << slider;
      EXPECT_EQ(text.size(), buildMuseText(startPositions(), GsDeviceId{}).size());
    }
  }
}

// The device byte is the second header field of every exclusive-data line;
// nothing else changes.
TEST(MuseTextTest, DeviceByteGoesIntoEveryHeader) {
  const std::string atDefault = buildMuseText(startPositions(), GsDeviceId{});
  EXPECT_EQ(buildMuseText(startPositions(), GsDeviceId::fromByte(0x10)), atDefault);
  const struct {
    std::uint8_t deviceByte;
    const char* header;
  } cases[] = {{0x11, "41,11,42,12("}, {0x1F, "41,1F,42,12("}, {0x7F, "41,1F,42,12("}};
  for (const auto& c : cases) {
    std::string expected = atDefault;
    for (std::size_t at = expected.find("41,10,42,12("); at != std::string::npos;
         at = expected.find("41,10,42,12(", at))
      expected.replace(at, 12, c.header);
    EXPECT_EQ(buildMuseText(startPositions(), GsDeviceId::fromByte(c.deviceByte)), expected) << c.header;
  }
}

}  // namespace
}  // namespace gsod
