#include "settings/LearnSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace gsod {
namespace {

constexpr std::uint16_t kOd = 0x1103;
constexpr std::uint16_t kHexaChorus = 0x0140;

TEST(LearnSettings, ReadsABindingALineInAnyCaseAndSpacing) {
  const struct {
    std::string line;
    std::optional<ControllerBinding> read;
  } cases[] = {
      {"1103.16=ch1 cc74", ControllerBinding{{kOd, 0x16}, {0, 74}}},
      {"1103.1a=CH16 CC0", ControllerBinding{{kOd, 0x1A}, {15, 0}}},
      {" 0140 . 1F =  Ch 2   cC 119 ", ControllerBinding{{kHexaChorus, 0x1F}, {1, 119}}},
      {"0140.1f=ch2cc119", ControllerBinding{{kHexaChorus, 0x1F}, {1, 119}}},
      {"7F7F.7F=ch09 cc007", ControllerBinding{{0x7F7F, 0x7F}, {8, 7}}},
      // The slider.
      {"113.16=ch1 cc74", std::nullopt},
      {"11030.16=ch1 cc74", std::nullopt},
      {"1103.6=ch1 cc74", std::nullopt},
      {"1103.016=ch1 cc74", std::nullopt},
      {"1103-16=ch1 cc74", std::nullopt},
      {"1103.16.1=ch1 cc74", std::nullopt},
      {"11 03.16=ch1 cc74", std::nullopt},
      {"1103.G6=ch1 cc74", std::nullopt},
      {"+103.16=ch1 cc74", std::nullopt},
      {"8003.16=ch1 cc74", std::nullopt},  // not a data byte
      {"1180.16=ch1 cc74", std::nullopt},
      {"1103.80=ch1 cc74", std::nullopt},
      // The controller.
      {"1103.16=ch0 cc74", std::nullopt},
      {"1103.16=ch17 cc74", std::nullopt},
      {"1103.16=ch1 cc120", std::nullopt},  // a channel mode message
      {"1103.16=ch1 cc-1", std::nullopt},
      {"1103.16=ch1 cc0x4A", std::nullopt},
      {"1103.16=ch1 cc7.4", std::nullopt},
      {"1103.16=ch1", std::nullopt},
      {"1103.16=cc74 ch1", std::nullopt},
      {"1103.16=ch1 cc74 cc75", std::nullopt},
      {"1103.16=channel1 cc74", std::nullopt},
      {"1103.16=", std::nullopt},
      {"1103.16 ch1 cc74", std::nullopt},
  };
  for (const auto& c : cases) {
    for (const char* section : {"[learn]", "[ LEARN ]"}) {
      LearnSettings s;
      s.bindings = {{{kOd, 0x04}, {0, 1}}};  // whatever was there goes
      s.load(IniFile::parse(std::string(section) + "\r\n" + c.line + "\r\n"));
      EXPECT_EQ(s.bindings, c.read ? std::vector{*c.read} : std::vector<ControllerBinding>{})
          << section << " " << c.line;
    }
  }

  LearnSettings elsewhere;
  elsewhere.load(IniFile::parse("[effect]\r\n1103.16=ch1 cc74\r\n"));
  EXPECT_TRUE(elsewhere.bindings.empty()) << "only its own section";
}

TEST(LearnSettings, RoundTripThroughTheSettingsFile) {
  Settings settings;
  settings.learn.bindings = {{{kHexaChorus, 0x14}, {15, 0}}, {{kOd, 0x16}, {0, 74}}};
  IniFile ini = IniFile::parse("[dev]\r\nmap=4\r\n");
  settings.save(ini);
  const std::string text = ini.serialize();
  EXPECT_NE(text.find("[learn]\r\n0140.14=ch16 cc0\r\n1103.16=ch1 cc74\r\n"), std::string::npos) << text;

  Settings back;
  back.load(IniFile::parse(text));
  EXPECT_EQ(back.learn.bindings, settings.learn.bindings);
  IniFile again = IniFile::parse(text);
  back.save(again);
  EXPECT_EQ(again.serialize(), text) << "saving what was read changes nothing";
}

TEST(LearnSettings, SavingWritesExactlyTheBindingsAndKeepsWhatIsNotOne) {
  const std::string other = "[dev]\r\nmap=4\r\n\r\n";
  const struct {
    const char* what;
    std::string file;
    std::vector<ControllerBinding> bindings;
    std::string written;
  } cases[] = {
      {"nothing to write, no section", other, {}, other},
      {"a forgotten binding's line goes",
       other + "[learn]\r\n1103.16=ch1 cc74\r\n0140.17=ch2 cc5\r\n",
       {{{kHexaChorus, 0x17}, {1, 5}}},
       other + "[learn]\r\n0140.17=ch2 cc5\r\n\r\n"},
      {"the last one forgotten leaves the section empty",
       other + "[learn]\r\n1103.16=ch1 cc74\r\n", {}, other + "[learn]\r\n\r\n"},
      {"a hand-written line is written the program's way",
       other + "[learn]\r\n 1103 . 1a = CH1  CC74\r\n",
       {{{kOd, 0x1A}, {0, 74}}},
       other + "[learn]\r\n1103.1A=ch1 cc74\r\n\r\n"},
      {"lines that are no binding stay",
       other + "[learn]\r\nnote=mine\r\n1103.16=ch1 cc200\r\nno equals sign\r\n",
       {{{kOd, 0x13}, {0, 7}}},
       other + "[learn]\r\nnote=mine\r\n1103.16=ch1 cc200\r\nno equals sign\r\n1103.13=ch1 cc7\r\n\r\n"},
      {"a binding learnt over a garbled line takes its place",
       other + "[learn]\r\n1103.16=ch1 cc200\r\nnote=mine\r\n",
       {{{kOd, 0x16}, {0, 74}}},
       other + "[learn]\r\n1103.16=ch1 cc74\r\nnote=mine\r\n\r\n"},
      {"one line per slider",
       other + "[learn]\r\n1103.16=ch1 cc1\r\n1103.16=ch1 cc2\r\n",
       {{{kOd, 0x16}, {0, 2}}},
       other + "[learn]\r\n1103.16=ch1 cc2\r\n\r\n"},
  };
  for (const auto& c : cases) {
    IniFile ini = IniFile::parse(c.file);
    LearnSettings s;
    s.bindings = c.bindings;
    s.save(ini);
    EXPECT_EQ(ini.serialize(), c.written) << c.what;
  }
}

}  // namespace
}  // namespace gsod
