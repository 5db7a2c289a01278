#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "settings/IniFile.h"

namespace gsod {
namespace {

using namespace std::string_literals;

TEST(IniFileReadInteger, AcceptsDecimalAndHexOnly) {
  const struct {
    std::string line;  // a line of section [window]; empty: no line at all
    std::int32_t expected;
  } cases[] = {
      {"height=abc", 700},
      {"height=", 700},
      {"height= 500 ", 500},
      {"HEIGHT=500", 500},
      {"height=0x1F4", 500},
      {"height=0X1f4", 500},
      {"height=$1F4", 500},
      {"height=x1F4", 500},
      {"height=X1F4", 500},
      {"height=500px", 700},
      {"", 700},
      {"height=+12", 12},
      {"height=-12", -12},
      {"height=007", 7},
      {"height=2147483647", INT_MAX},
      {"height=2147483648", 700},
      {"height=-2147483648", INT_MIN},
      {"height=-2147483649", 700},
      {"height=99999999999999999999999", 700},
      {"height=x80000000", INT_MIN},
      {"height=$FFFFFFFF", -1},
      {"height=$7FFFFFFF", INT_MAX},
      {"height=0x000001F4", 500},
      {"height=0x0000001F4", 700},  // nine hex digits
      {"height=0x", 700},
      {"height=$", 700},
      {"height=x", 700},
      {"height=+", 700},
      {"height=-", 700},
      {"height=-0x10", 700},
      {"height=+$10", 700},
      {"height=5 0", 700},
      {"height=1.5", 700},
      {"height=0x1G", 700},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::parse("[window]\r\n" + c.line + "\r\n");
    EXPECT_EQ(ini.readInteger("window", "height", 700), c.expected) << c.line;
  }
}

TEST(IniFileRead, MissingSectionOrKeyGivesDefault) {
  const IniFile ini = IniFile::parse("[window]\r\nheight=500\r\n");
  EXPECT_EQ(ini.readString("dev", "gakki", "none"), "none");
  EXPECT_EQ(ini.readString("window", "gakki", "none"), "none");
  EXPECT_EQ(ini.readInteger("dev", "map", 4), 4);
  EXPECT_EQ(ini.readInteger("window", "width", 820), 820);
  EXPECT_EQ(IniFile().readString("window", "height", "x"), "x");
}

TEST(IniFileParse, LineEndsAndStripping) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"CR LF", "[dev]\r\na=1\r\nb=2\r\n"},
      {"lone CR", "[dev]\ra=1\rb=2\r"},
      {"lone LF", "[dev]\na=1\nb=2\n"},
      {"mixed, no final end", "[dev]\r\n\r\ra=1\n\rb=2"},
      {"blanks around", " \t[ dev ] \r\n  a = 1 \t\r\n  b\t=\t2  \r\n"},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::parse(c.text);
    EXPECT_EQ(ini.readString("dev", "a", "-"), "1") << c.name;
    EXPECT_EQ(ini.readString("dev", "b", "-"), "2") << c.name;
    ASSERT_EQ(ini.sections().size(), 1u) << c.name;
    EXPECT_EQ(ini.sections()[0].name, "dev") << c.name;
  }
  // DEL (127) is not among the stripped characters: it and the blank before it stay.
  EXPECT_EQ(IniFile::parse("[s]\r\nk= v \x7f\r\n").sections()[0].lines[0].text, "k=v \x7f");
}

// A line with a control byte is binary data: it goes, the lines around it stay.
TEST(IniFileParse, LinesThatAreNotTextAreDropped) {
  const IniFile ini = IniFile::parse(
      "\x00\x01garbage \xff\xfe\r\n[dev]\r\na=1\r\nb=2\0\r\n[x]\x01\r\nc=3\r\n\x1f d=4\r\n"s);
  EXPECT_EQ(ini.readString("dev", "a", "-"), "1");
  EXPECT_EQ(ini.readString("dev", "b", "-"), "-");
  EXPECT_EQ(ini.readString("dev", "c", "-"), "3");
  EXPECT_EQ(ini.readString("dev", "d", "-"), "-");
  EXPECT_EQ(ini.serialize(), "[dev]\r\na=1\r\nc=3\r\n\r\n");
}

TEST(IniFileParse, ByteOrderMarkIsPassedOver) {
  EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[dev]\r\na=1\r\n").readString("dev", "a", "-"), "1");
  // Anywhere else it is part of the text.
  EXPECT_EQ(IniFile::parse("[dev]\r\n\xEF\xBB\xBF[x]\r\n").sections()[0].lines[0].text, "\xEF\xBB\xBF[x]");
}

// What the parse dropped and what no read used, by line, once the reads are done.
TEST(IniFileUnusedLines, DroppedAndUnreadLinesInFileOrder) {
  const IniFile ini = IniFile::parse(
      "top=1\r\n; comment\r\n[dev]\r\ngakki=A\r\nnote\r\nmap=\x01\r\ngakki=B\r\nodd=1\r\n"
      "[window]\r\nheight=1\r\n[learn]\r\n1103.16=ch1 cc74\r\n"s);
  EXPECT_EQ(ini.readString("dev", "gakki", "-"), "B");
  EXPECT_EQ(ini.readInteger("dev", "map", 4), 4);
  EXPECT_TRUE(ini.hasKey("window", "height"));
  EXPECT_EQ(ini.entries("learn").size(), 1u);
  std::vector<std::pair<std::size_t, std::string>> unused;
  for (const IniFile::UnusedLine& line : ini.unusedLines()) unused.emplace_back(line.number, line.key);
  // The line before any section, the first gakki (a later one hides it),
  // a line without "=", the binary one, an unknown key.
  EXPECT_EQ(unused, (std::vector<std::pair<std::size_t, std::string>>{
                        {1, ""}, {4, "gakki"}, {5, ""}, {6, ""}, {8, "odd"}}));
}

TEST(IniFileParse, CommentsBlanksAndLinesBeforeFirstSectionAreDropped) {
  const IniFile ini = IniFile::parse(
      "top=1\r\n; header comment\r\n\r\n[window]\r\n  ; indented comment\r\n"
      "height=500\r\n\r\nnote without equals\r\n[other]\r\nkept=yes\r\n");
  EXPECT_EQ(ini.serialize(),
            "[window]\r\nheight=500\r\nnote without equals\r\n\r\n"
            "[other]\r\nkept=yes\r\n\r\n");
  EXPECT_EQ(ini.readString("window", "note without equals", "-"), "-");
}

TEST(IniFileParse, BracketRules) {
  const IniFile ini = IniFile::parse("[]\r\na=1\r\n[x\r\n]\r\n[a]b]\r\nc=2\r\n");
  ASSERT_EQ(ini.sections().size(), 2u);
  EXPECT_EQ(ini.sections()[0].name, "");
  ASSERT_EQ(ini.sections()[0].lines.size(), 3u);
  EXPECT_EQ(ini.sections()[0].lines[1].text, "[x");
  EXPECT_EQ(ini.sections()[0].lines[2].text, "]");
  EXPECT_EQ(ini.readString("a]b", "c", "-"), "2");
}

TEST(IniFileLookup, SectionCaseIgnoredAndKeptOnRewrite) {
  IniFile ini = IniFile::parse("[Window]\r\nheight=500\r\n[DEV]\r\nDev_num=2\r\n");
  EXPECT_EQ(ini.readInteger("window", "height", 700), 500);
  EXPECT_EQ(ini.readInteger("Dev", "dev_num", 0), 2);
  ini.writeInteger("window", "Height", 640);
  ini.writeInteger("dev", "dev_num", 3);
  EXPECT_EQ(ini.serialize(), "[Window]\r\nHeight=640\r\n\r\n[DEV]\r\ndev_num=3\r\n\r\n");
}

TEST(IniFileLookup, OnlyAsciiLettersFoldCase) {
  // Pairs that differ only in bit 0x20: a fold wider than A-Z/a-z would
  // merge them (Shift-JIS trail bytes, Latin-1 letters, "@" and "`").
  const IniFile ini = IniFile::parse("[dev]\r\n\x82\xe0=sjis\r\n\xe0=latin\r\n`=grave\r\nabc=ascii\r\n");
  EXPECT_EQ(ini.readString("DEV", "\x82\xe0", "-"), "sjis");
  EXPECT_EQ(ini.readString("dev", "\x82\xc0", "-"), "-");
  EXPECT_EQ(ini.readString("dev", "\xc0", "-"), "-");
  EXPECT_EQ(ini.readString("dev", "@", "-"), "-");
  EXPECT_EQ(ini.readString("dev", "AbC", "-"), "ascii");
}

TEST(IniFileWrite, KeyTakesTheSpellingOfTheWrite) {
  IniFile ini = IniFile::parse("[window]\r\nheight=500\r\nwidth=600\r\n");
  ini.writeInteger("window", "Height", 640);
  EXPECT_EQ(ini.serialize(), "[window]\r\nHeight=640\r\nwidth=600\r\n\r\n");
}

TEST(IniFileWrite, LastOccurrenceWinsForKeysAndSections) {
  IniFile ini = IniFile::parse(
      "[dev]\r\ngakki=first\r\nmap=1\r\n[window]\r\nheight=1\r\n"
      "[dev]\r\ngakki=second\r\ngakki=third\r\n");
  EXPECT_EQ(ini.readString("dev", "gakki", "none"), "third");
  // The second section has no map; the first one's is not consulted.
  EXPECT_EQ(ini.readInteger("dev", "map", 4), 4);

  ini.writeString("dev", "gakki", "new");
  ini.writeInteger("dev", "map", 2);
  EXPECT_EQ(ini.serialize(),
            "[dev]\r\ngakki=first\r\nmap=1\r\n\r\n[window]\r\nheight=1\r\n\r\n"
            "[dev]\r\ngakki=second\r\ngakki=new\r\nmap=2\r\n\r\n");
}

TEST(IniFileWrite, UnknownKeysAndSectionsStay) {
  IniFile ini = IniFile::parse(
      "[window]\r\ncolour=blue\r\nheight=500\r\n[plugins]\r\nx=1\r\n");
  ini.writeInteger("window", "Height", 600);
  ini.writeInteger("window", "Width", 800);
  ini.writeString("dev", "gakki", "Synth");
  EXPECT_EQ(ini.serialize(),
            "[window]\r\ncolour=blue\r\nHeight=600\r\nWidth=800\r\n\r\n"
            "[plugins]\r\nx=1\r\n\r\n[dev]\r\ngakki=Synth\r\n\r\n");
}

TEST(IniFileWrite, DeviceNamesRoundTrip) {
  const struct {
    std::string written;
    std::string readBack;
  } cases[] = {
      {" Synth ", "Synth"},  // written with blanks, read back stripped
      {"\tPort 1", "Port 1"},
      {"a=b=c", "a=b=c"},    // only the first "=" separates key and value
      {"=lead", "=lead"},
      {"", ""},
      {"\x83\x7e\x83\x66\x83\x42", "\x83\x7e\x83\x66\x83\x42"},  // Shift-JIS text unchanged
  };
  for (const auto& c : cases) {
    IniFile ini;
    ini.writeString("dev", "gakki", c.written);
    const std::string text = ini.serialize();
    EXPECT_EQ(text, "[dev]\r\ngakki=" + c.written + "\r\n\r\n") << c.written;
    EXPECT_EQ(IniFile::parse(text).readString("dev", "gakki", "none"), c.readBack) << c.written;
    EXPECT_EQ(ini.readString("dev", "gakki", "none"), c.readBack) << c.written;
  }
}

TEST(IniFileWrite, IntegersWrittenAsPlainDecimal) {
  IniFile ini;
  ini.writeInteger("w", "a", -5);
  ini.writeInteger("w", "b", 0);
  ini.writeInteger("w", "c", INT_MIN);
  EXPECT_EQ(ini.serialize(), "[w]\r\na=-5\r\nb=0\r\nc=-2147483648\r\n\r\n");
  EXPECT_EQ(ini.readInteger("w", "c", 1), INT_MIN);
}

TEST(IniFileWrite, FirstRunFileByteForByte) {
  IniFile ini;
  EXPECT_EQ(ini.readInteger("window", "height", 700), 700);
  ini.writeInteger("window", "Height", 700);
  ini.writeInteger("window", "Width", 820);
  ini.writeInteger("window", "Top", 159);
  ini.writeInteger("window", "Left", 193);
  ini.writeInteger("dev", "dev_num", 0);
  ini.writeString("dev", "gakki", "NAME");
  ini.writeInteger("dev", "map", 4);
  const std::string expected =
      "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
      "[dev]\r\ndev_num=0\r\ngakki=NAME\r\nmap=4\r\n\r\n";
  EXPECT_EQ(ini.serialize(), expected);

  // The next start-up reads it back with its own spellings.
  const IniFile next = IniFile::parse(expected);
  EXPECT_EQ(next.readInteger("window", "height", 0), 700);
  EXPECT_EQ(next.readInteger("window", "left", 0), 193);
  EXPECT_EQ(next.readInteger("Dev", "Dev_num", -1), 0);
  EXPECT_EQ(next.readString("dev", "gakki", "none"), "NAME");
  EXPECT_EQ(next.serialize(), expected);
}

TEST(IniFileEntries, ListAndRemoveInTheSectionReadsUse) {
  // Two sections of one name: reads and writes use the last, and so do these.
  IniFile ini = IniFile::parse(
      "[learn]\r\na=1\r\n[dev]\r\nb=2\r\n[Learn]\r\n b = 2 \r\nnote\r\nc=\r\nB=3\r\n");
  const std::vector<IniFile::Entry> entries = ini.entries("LEARN");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "b");
  EXPECT_EQ(entries[0].value, "2");
  EXPECT_EQ(entries[1].key, "c");
  EXPECT_EQ(entries[1].value, "");
  EXPECT_EQ(entries[2].key, "B");
  EXPECT_TRUE(ini.entries("none").empty());

  ini.removeEntries("learn", [](const IniFile::Entry& e) { return e.key == "b" || e.key == "B"; });
  ini.removeEntries("none", [](const IniFile::Entry&) { return true; });
  EXPECT_EQ(ini.serialize(), "[learn]\r\na=1\r\n\r\n[dev]\r\nb=2\r\n\r\n[Learn]\r\nnote\r\nc=\r\n\r\n");
}

TEST(IniFileSerialize, EmptyFileIsEmptyText) { EXPECT_EQ(IniFile().serialize(), ""); }

}  // namespace
}  // namespace gsod
