#include "effect/Readout.h"

#include <gtest/gtest.h>

#include <optional>

#include "effect/EffectCatalog.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

// The OD1/OD2 rows read as the window has always shown them.
TEST(Readout, OdRowsReadInWordsWhereTheModuleHasThem) {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const EffectType& type = *catalog.find(0x1103);
  const struct {
    std::uint8_t offset;
    int value;
    const char* text;
  } cases[] = {
      {od::Od1Select, 0, "Overdrive"}, {od::Od2Select, 1, "Distortion"},
      {od::Od1Amp, 0, "Small"},        {od::Od1Amp, 1, "Built-in"},
      {od::Od2Amp, 2, "2-Stack"},      {od::Od2Amp, 3, "3-Stack"},
      {od::Od1AmpSwitch, 0, "Off"},    {od::Od2AmpSwitch, 1, "On"},
      {od::Od1Pan, 0, "L64"},          {od::Od1Pan, 63, "L1"},
      {od::Od1Pan, 64, "0"},           {od::Od2Pan, 65, "R1"},
      {od::Od2Pan, 127, "R63"},        {od::Od1Drive, 48, "48"},
      {od::Od2Level, 0, "0"},          {od::Level, 127, "127"},
      {od::ToReverb, 40, "40"},        {od::ToDelay, 64, "64"},
      {od::SendEq, 1, "On"},           {od::ControlSource2, 97, "Bend"},
      {od::ControlDepth1, 0, "-100%"}, {od::ControlDepth2, 127, "+100%"},
      // Beyond the named range the number shows rather than a wrong word.
      {od::Od1Amp, 4, "4"},            {od::Od1Select, -1, "-1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(catalog.param(type, c.offset)->valueText(c.value), c.text)
        << int(c.offset) << " at " << c.value;
}

TEST(Readout, KindsOfReadout) {
  const struct {
    const char* readout;
    int value;
    const char* text;
  } cases[] = {
      {"number", 5, "5"},           {"pan", 64, "0"},         {"pan", 0, "L64"},
      {"source", 0, "Off"},         {"source", 96, "CAf"},    {"source", 98, "98"},
      {"choices:A,B,C", 2, "C"},    {"choices:A,B,C", 3, "3"}, {"offset:64:dB", 70, "+6dB"},
      {"offset:64:dB", 58, "-6dB"}, {"offset:10:", 10, "0"},  {"bipolar:100:%", 64, "0%"},
      // A readout the build would have refused reads as a number, never crashes.
      {"choices", 1, "1"},          {"offset:64", 70, "70"},  {"", 3, "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Readout::parse(c.readout).text(c.value), c.text) << c.readout;
}

// The number a reading stands for, which the response curves take.
TEST(Readout, NumberOfAReading) {
  const Readout bypass = Readout::table(126, {"6300Hz", "Bypass"});
  const struct {
    Readout readout;
    int value;
    std::optional<double> number;
  } cases[] = {
      {Readout::parse("choices:200Hz,400Hz"), 1, 400.0},
      {Readout::parse("choices:4kHz,8kHz"), 1, 8000.0},
      {Readout::parse("choices:0.5,1.0,2.0"), 0, 0.5},
      {Readout::parse("offset:64:dB"), 76, 12.0},
      {Readout::parse("offset:64:dB"), 52, -12.0},
      {Readout::parse("number"), 7, 7.0},
      {bypass, 126, 6300.0},
      {bypass, 127, std::nullopt},
      {Readout::parse("choices:Off,LPF"), 0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.readout.number(c.value), c.number) << c.readout.text(c.value);
}

// Source Pan is a pan too.
TEST(Readout, PanText) {
  EXPECT_EQ(panText(0), "L64");
  EXPECT_EQ(panText(64), "0");
  EXPECT_EQ(panText(127), "R63");
}

}  // namespace
}  // namespace gsod
