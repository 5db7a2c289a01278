// A type's curve takes its bands from the sound's settings as the page
// reads them: the frequency a choice or table names, the gain in dB, the
// Q; a setting choosing the filter's kind; no curve where none is named.
#include "effect/ResponseCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gsod {
namespace {

constexpr std::uint16_t kStereoEq = 0x0100;
constexpr std::uint16_t kLoFi2 = 0x0173;
constexpr std::uint16_t kGtrMulti2 = 0x0401;
constexpr int kZeroDb = 64;
constexpr double kTolerance = 0.01;

// Stereo-EQ's settings (40 03 xx).
enum : std::uint8_t { LowFreq = 0x03, LowGain, HiFreq, HiGain, M1Freq, M1Q, M1Gain, M2Freq, M2Q, M2Gain };

const EffectCatalog& catalog() { return EffectCatalog::builtIn(); }

EffectSound flat(std::uint16_t code) {
  const EffectType& type = *catalog().find(code);
  EffectSound sound = EffectSound::initial(type, catalog());
  for (const CurveFilter& f : type.curves)
    if (f.gainOffset) sound.setValue(*f.gainOffset, kZeroDb);
  return sound;
}

double gainAt(std::uint16_t code, const EffectSound& sound, double hz) {
  return ResponseCurve::of(*catalog().find(code), catalog(), sound).gainDb(hz);
}

TEST(ResponseCurve, StereoEqReadsItsBandsThroughTheirReadouts) {
  // One band moved at a time, the others flat: each band's own fact at the
  // frequency its setting reads.
  const struct {
    const char* what;
    std::vector<std::pair<std::uint8_t, int>> settings;
    double hz;
    double expectedDb;
  } cases[] = {
      {"low shelf 200Hz at its corner", {{LowFreq, 0}, {LowGain, 76}}, 200, 6},
      {"low shelf 400Hz at its corner", {{LowFreq, 1}, {LowGain, 76}}, 400, 6},
      {"high shelf 4kHz at its corner", {{HiFreq, 0}, {HiGain, 52}}, 4000, -6},
      {"high shelf 8kHz at its corner", {{HiFreq, 1}, {HiGain, 58}}, 8000, -3},
      // Table eqfreq: raw 56..63 read 1000Hz, raw 120..127 6300Hz.
      {"M1 at 1000Hz", {{M1Freq, 56}, {M1Q, 4}, {M1Gain, 76}}, 1000, 12},
      {"M2 at 6300Hz", {{M2Freq, 127}, {M2Q, 0}, {M2Gain, 55}}, 6300, -9},
      {"M1 of Q 9.0 at its half-gain edge", {{M1Freq, 56}, {M1Q, 4}, {M1Gain, 72}}, 1000 * std::exp(std::asinh(1 / 18.0)), 4},
      {"M1 of Q 0.5 at its half-gain edge", {{M1Freq, 56}, {M1Q, 0}, {M1Gain, 72}}, 1000 * std::exp(std::asinh(1.0)), 4},
  };
  for (const auto& c : cases) {
    EffectSound sound = flat(kStereoEq);
    for (const auto& [offset, value] : c.settings) sound.setValue(offset, value);
    EXPECT_NEAR(gainAt(kStereoEq, sound, c.hz), c.expectedDb, kTolerance) << c.what;
  }
}

// The bands in series add in dB; all flat is 0 dB everywhere.
TEST(ResponseCurve, BandsAddUp) {
  EffectSound sound = flat(kStereoEq);
  for (double hz : {20.0, 1000.0, 20000.0}) EXPECT_NEAR(gainAt(kStereoEq, sound, hz), 0, 1e-9) << hz;

  sound.setValue(M1Freq, 56);  // 1000Hz
  sound.setValue(M1Gain, 70);  // +6dB
  sound.setValue(M2Freq, 56);
  sound.setValue(M2Gain, 67);  // +3dB
  EXPECT_NEAR(gainAt(kStereoEq, sound, 1000), 9, kTolerance);
}

// Lo-Fi 2's Fil Type chooses the filter (Off, LPF, HPF) at Cutoff's frequency.
TEST(ResponseCurve, SettingChoosesTheFilter) {
  constexpr std::uint8_t kFilType = 0x04, kCutoff = 0x05;
  const double corner = 20 * std::log10(std::sqrt(0.5));
  const struct {
    int filType;
    double hz;
    double expectedDb;
  } cases[] = {
      {0, 630, 0},    {0, 63, 0},     {1, 630, corner}, {1, 63, 0},
      {2, 630, corner}, {2, 6.3, -80}, {1, 63000, -80},
  };
  for (const auto& c : cases) {
    EffectSound sound = flat(kLoFi2);
    sound.setValue(kFilType, c.filType);
    sound.setValue(kCutoff, 32);  // table cutoff: 630Hz
    EXPECT_NEAR(gainAt(kLoFi2, sound, c.hz), c.expectedDb, 0.05) << "Fil Type " << c.filType << " at " << c.hz;
  }
}

// Shelves without a frequency setting sit at the 2-band EQ's corners.
TEST(ResponseCurve, FixedCornersOfTheEqBlocks) {
  const EffectType& type = *catalog().find(kGtrMulti2);
  ASSERT_EQ(type.curves.size(), 3u);
  EffectSound sound = flat(kGtrMulti2);
  sound.setValue(*type.curves[0].gainOffset, 76);  // EQ L Gain +12dB
  EXPECT_NEAR(gainAt(kGtrMulti2, sound, 400), 6, kTolerance);
  sound = flat(kGtrMulti2);
  sound.setValue(*type.curves[2].gainOffset, 52);  // EQ H Gain -12dB
  EXPECT_NEAR(gainAt(kGtrMulti2, sound, 4000), -6, kTolerance);
}

TEST(ResponseCurve, TypesWithoutFiltersHaveNone) {
  for (std::uint16_t code : {0x0000, 0x0101, 0x1103}) {
    const EffectType& type = *catalog().find(code);
    EXPECT_TRUE(ResponseCurve::of(type, catalog(), EffectSound::initial(type, catalog())).filters().empty())
        << type.name;
  }
}

}  // namespace
}  // namespace gsod
