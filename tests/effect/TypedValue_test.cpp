#include "effect/TypedValue.h"

#include <gtest/gtest.h>

#include "effect/EffectCatalog.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

constexpr std::uint16_t kHexaChorus = 0x0140;
constexpr std::uint8_t kHexaLowGain = 0x13;

TEST(TypedValue, ReadsTextInTheSettingsOwnTerms) {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const EffectType& od = *catalog.find(0x1103);
  const EffectType& hexa = *catalog.find(kHexaChorus);
  const struct {
    const EffectType& type;
    std::uint8_t offset;
    const char* typed;
    std::optional<int> value;
  } cases[] = {
      {od, od::Od1Pan, "L20", 44},          {od, od::Od1Pan, "l 20", 44},
      {od, od::Od1Pan, "R63", 127},         {od, od::Od1Pan, "0", 64},
      {od, od::Od1Pan, "20", std::nullopt}, {od, od::Od1Pan, "L65", std::nullopt},
      {od, od::Od1Select, "Distortion", 1}, {od, od::Od1Select, "dist", 1},
      {od, od::Od1Select, "OVERDRIVE", 0},  {od, od::Od1Select, "x", std::nullopt},
      {od, od::Od1Select, "1", std::nullopt},
      {od, od::Od1Drive, "64", 64},         {od, od::Od1Drive, "+64", 64},
      {od, od::Od1Drive, "12.4", 12},       {od, od::Od1Drive, "200", std::nullopt},
      {od, od::Od1Drive, "-1", std::nullopt}, {od, od::Od1Drive, "", std::nullopt},
      {od, od::Od1Drive, "abc", std::nullopt},
      {od, od::ControlDepth1, "-50%", 32},  {od, od::ControlDepth1, "+100%", 127},
      {od, od::ControlDepth1, "0", 64},     {od, od::ControlDepth1, "101", std::nullopt},
      {od, od::ControlSource1, "CC74", 74}, {od, od::ControlSource1, "bend", 97},
      {od, od::ControlSource1, "cc", std::nullopt},  // CC1..CC95 all start so
      {hexa, kHexaLowGain, "+6dB", 70},     {hexa, kHexaLowGain, "6", 70},
      {hexa, kHexaLowGain, "-12", 52},      {hexa, kHexaLowGain, "13", std::nullopt},
      {hexa, kHexaLowGain, "6ms", std::nullopt},
  };
  for (const auto& c : cases) {
    const EffectSetting& setting = *catalog.param(c.type, c.offset);
    EXPECT_EQ(typedValue(setting, c.typed), c.value) << setting.caption << " <- \"" << c.typed << "\"";
  }
}

// Every reading a setting shows reads back as its own value, for every
// setting of every type: what the window shows can always be typed.
TEST(TypedValue, EveryShownReadingReadsBack) {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  for (const EffectType& type : catalog.types()) {
    for (std::uint8_t offset : catalog.offsets(type)) {
      const EffectSetting& s = *catalog.param(type, offset);
      for (int v = s.min; v <= s.max; ++v) {
        const std::optional<int> back = typedValue(s, s.valueText(v));
        ASSERT_TRUE(back) << type.name << " " << s.caption << " " << s.valueText(v);
        // Two raw values may share a reading; either is that reading.
        EXPECT_EQ(s.valueText(*back), s.valueText(v)) << type.name << " " << s.caption;
      }
    }
  }
}

}  // namespace
}  // namespace gsod
