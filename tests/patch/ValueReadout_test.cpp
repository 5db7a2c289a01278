#include "patch/ValueReadout.h"

#include <gtest/gtest.h>

namespace gsod {
namespace {

TEST(ValueReadout, WordsWhereTheModuleHasThemNumbersElsewhere) {
  const struct {
    EffectParam param;
    int value;
    const char* text;
  } cases[] = {
      {EffectParam::Od1Select, 0, "Overdrive"}, {EffectParam::Od2Select, 1, "Distortion"},
      {EffectParam::Od1Amp, 0, "Small"},        {EffectParam::Od1Amp, 1, "Built-in"},
      {EffectParam::Od2Amp, 2, "2-Stack"},      {EffectParam::Od2Amp, 3, "3-Stack"},
      {EffectParam::Od1AmpSwitch, 0, "Off"},    {EffectParam::Od2AmpSwitch, 1, "On"},
      {EffectParam::Od1Pan, 0, "L64"},          {EffectParam::Od1Pan, 63, "L1"},
      {EffectParam::Od1Pan, 64, "0"},           {EffectParam::Od2Pan, 65, "R1"},
      {EffectParam::Od2Pan, 127, "R63"},        {EffectParam::Od1Drive, 48, "48"},
      {EffectParam::Od2Level, 0, "0"},          {EffectParam::Level, 127, "127"},
      {EffectParam::ToReverb, 40, "40"},        {EffectParam::ToDelay, 64, "64"},
      // Beyond the named range the number shows rather than a wrong word.
      {EffectParam::Od1Amp, 4, "4"},            {EffectParam::Od1Select, -1, "-1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(effectValueText(c.param, c.value), c.text) << static_cast<int>(c.param) << " at " << c.value;
}

TEST(ValueReadout, SourcePanUsesThePanText) {
  EXPECT_EQ(panText(0), "L64");
  EXPECT_EQ(panText(64), "0");
  EXPECT_EQ(panText(127), "R63");
}

}  // namespace
}  // namespace gsod
