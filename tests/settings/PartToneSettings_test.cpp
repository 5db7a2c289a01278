#include "settings/PartToneSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace gsod {
namespace {

// Sixteen parts: the first as given, the rest at the start values.
std::string partsWithFirst(const std::string& first, int count = 16) {
  std::string text = first;
  for (int n = 2; n <= count; ++n) text += ",1:0:64";
  return "[tone]\r\nparts=" + text + "\r\n";
}

TEST(PartToneSettings, LoadsAllPartsOrNone) {
  const struct {
    std::string file;
    int program, bank, pan;  // of part 1 after loading
  } cases[] = {
      {"", 1, 0, 64},
      {partsWithFirst("31:2:20"), 31, 2, 20},
      {partsWithFirst(" 128 : 127 : 0 "), 128, 127, 0},
      // Anything off: every part at the start values.
      {partsWithFirst("0:0:64"), 1, 0, 64},
      {partsWithFirst("129:0:64"), 1, 0, 64},
      {partsWithFirst("31:128:64"), 1, 0, 64},
      {partsWithFirst("31:0:128"), 1, 0, 64},
      {partsWithFirst("31:0"), 1, 0, 64},
      {partsWithFirst("31:0:64:9"), 1, 0, 64},
      {partsWithFirst("x:0:64"), 1, 0, 64},
      {partsWithFirst("31:0:20", 15), 1, 0, 64},
      {partsWithFirst("31:0:20", 17), 1, 0, 64},
  };
  for (const auto& c : cases) {
    PartToneSettings s;
    s.tones[0].program = 99;  // whatever was there goes
    s.load(IniFile::parse(c.file));
    EXPECT_EQ(s.tones[0].program, c.program) << c.file;
    EXPECT_EQ(s.tones[0].bank, c.bank) << c.file;
    EXPECT_EQ(s.tones[0].pan, c.pan) << c.file;
  }
}

TEST(PartToneSettings, WritesOnlyOnceAPartDiffersAndReadsBackWhatItWrote) {
  IniFile ini = IniFile::parse("[dev]\r\nmap=4\r\n");
  PartToneSettings s;
  s.save(ini);
  EXPECT_EQ(ini.serialize(), "[dev]\r\nmap=4\r\n\r\n") << "start values leave the file as it was";

  s.tones[15] = ToneSelection{31, 1, ToneSelection::kDefaultToneMap, 0};
  s.save(ini);
  PartToneSettings back;
  back.load(IniFile::parse(ini.serialize()));
  EXPECT_EQ(back.tones, s.tones);
}

}  // namespace
}  // namespace gsod
