#include "patch/MuseTextReader.h"

#include <gtest/gtest.h>

#include <string>

#include "export/MuseText.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

const std::string kTypeLine = "*DATA\"41,10,42,12(40,03,00,11,03)\"\r\n";

struct BadCase {
  const char* name;
  std::string text;
  std::string problem;
  std::string where;
};

TEST(MuseTextReader, BadInputGivesOneErrorNamingProblemAndLine) {
  const BadCase cases[] = {
      {"amp 5", kTypeLine + "\r\n*DATA\"41,10,42,12(40,03,05,05)\"\r\n",
       "Value out of range: \"OD1 Amp\" takes 0 to 3, not 5", "line 3"},
      {"unknown effect type", "*DATA\"41,10,42,12(40,03,00,7F,00)\"",
       "Unknown effect type: 7F 00 (not in this program's list of effects)", "line 1"},
      {"written checksum wrong", "*DATA\"41,10,42,12,40,03,05,01,00\"", "Wrong checksum: 37 expected, 00 found",
       "line 1"},
      {"bad digit", kTypeLine + "*DATA\"41,10,42,12(40,03,05,0G)\"",
       "Not a valid *DATA line: expected two hex digits at column 28", "line 2"},
      {"no closing quote", "*DATA\"41,10,42,12(40,03,05,01)", "Not a valid *DATA line: no closing quote at column 31",
       "line 1"},
      {"group not closed", "*DATA\"41,10,42,12(40,03,05,01\"", "Not a valid *DATA line: unexpected '\"' at column 30",
       "line 1"},
      {"two groups", "*DATA\"41,10,42,12(40,03)(05,01)\"", "Not a valid *DATA line: unexpected '(' at column 25",
       "line 1"},
      {"three digits", "*DATA\"41,10,42,12(40,03,05,011)\"", "Not a valid *DATA line: unexpected '1' at column 30",
       "line 1"},
      {"status byte", "*DATA\"F0,41,10\"", "Not a valid *DATA line: byte F0 is not a data byte at column 7", "line 1"},
      {"empty data", "*DATA\"\"", "Not a valid *DATA line: unexpected '\"' at column 7", "line 1"},
      {"text after the quote", "*DATA\"41,10,42,12(40,03,05,01)\" 7", "Not a valid *DATA line: text after the closing quote at column 33",
       "line 1"},
      {"hex line without F7", "F0 41 10 42 12 40 03 05 01 37", "Not a valid hex message line: it must end in F7",
       "line 1"},
      {"hex line with a bad byte", "F0 41 10 42 12 40 03 05 1 37 F7",
       "Not a valid hex message line: expected two hex digits at column 25", "line 1"},
      {"hex line ending in one digit", "F0 41 1", "Not a valid hex message line: expected two hex digits at column 7",
       "line 1"},
      {"hex line with a status byte", "F0 41 90 F7", "Status byte 90 inside an exclusive message", "line 1"},
      {"binary", "*DATA\"41,10,42,12(40,03,00,11,03)\"\n\x01\x02", "Not a text file: control byte 01", "line 2"},
      {"line ends of three kinds", "a\r\nb\nc\r*DATA\"41,10,42,12(40,03,05,04)\"",
       "Value out of range: \"OD1 Amp\" takes 0 to 3, not 4", "line 4"},
      {"other text only", "#title \"song\"\r\n;*DATA\"41,10,42,12(40,03,05,01)\"\r\n", "No effect data in the text",
       ""},
      {"empty", "", "No effect data in the text", ""},
  };
  for (const auto& c : cases) {
    const PatchReadResult r = readMuseText(c.text);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().problem, c.problem) << c.name;
    EXPECT_EQ(r.error().where, c.where) << c.name;
  }
}

// Hand-written text around the effect lines: comments, a Muse command,
// indentation, lower-case hex, a trailing comment, a BOM.
TEST(MuseTextReader, ReadsEffectLinesAmongOtherMuseText) {
  const std::string text =
      "\xEF\xBB\xBF#title \"demo\"\n"
      "  *DATA\"41,10,42,12(40,03,00,11,03)\"\t; effect type\n"
      "*data\"41,10,42,12(40,03,04,7f)\"\n"  // not *DATA: other text
      "*DATA\"41,10,42,12(40,03,04,7f)\"\n"
      "*DATA\"41,10,42,12(40,41,22,01)\";A Member\n"
      "*DATA\"41,10,42,12(40,42,22,01)\";B Member\n"
      ";*DATA\"41,10,42,12(40,03,05,09)\"\n"
      "*DATA\"43,10,4C,00,00,7E,00\"\n"  // XG system on
      "f0 41 10 42 12 40 03 16 05 22 f7\n";
  const PatchReadResult r = readMuseText(text);
  ASSERT_TRUE(r.ok()) << r.error().message();
  EffectSound expected = EffectSound::initial();
  expected.setValue(od::Od1Drive, 127);
  expected.setValue(od::Level, 5);
  expected.setAssigned(od::kPart1, true);
  expected.setAssigned(GsPart(2), true);
  EXPECT_EQ(r.content().sound, expected);
  EXPECT_TRUE(r.content().typePresent);
  EXPECT_EQ(r.content().assignPresent, PartSet::of({1, 2}));
  EXPECT_EQ(r.content().ignoredMessages, 1);  // the XG message
}

TEST(MuseTextReader, ExportOfTheStartPositionsIsTheInitialSound) {
  const PatchReadResult r = readMuseText(buildMuseText(EffectSound::initial(), GsDeviceId{}));
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().sound, EffectSound::initial());
}

}  // namespace
}  // namespace gsod
