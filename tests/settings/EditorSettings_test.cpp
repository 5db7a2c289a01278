// The settings memento over the file's text: what it reads, what it
// writes back, and that a round trip leaves the file byte for byte.
#include "settings/EditorSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "settings/IniFile.h"

namespace gsod {
namespace {

const std::string kSavedFile =
    "[window]\r\nHeight=500\r\nWidth=600\r\nTop=10\r\nLeft=20\r\n\r\n"
    "[dev]\r\ndev_num=1\r\ngakki=Synth B\r\nmap=1\r\n\r\n";

EditorSettings loaded(const std::string& bytes) {
  EditorSettings settings;
  settings.load(IniFile::parse(bytes));
  return settings;
}

TEST(EditorSettings, LoadReadsEveryKey) {
  const EditorSettings s = loaded(kSavedFile);
  EXPECT_EQ(s.window.height, 500);
  EXPECT_EQ(s.window.width, 600);
  EXPECT_EQ(s.window.top, 10);
  EXPECT_EQ(s.window.left, 20);
  EXPECT_EQ(s.deviceId, 1);
  EXPECT_EQ(s.deviceName, "Synth B");
  EXPECT_EQ(s.toneMap, 1);
}

TEST(EditorSettings, RoundTripGivesTheSameBytes) {
  IniFile same = IniFile::parse(kSavedFile);
  loaded(kSavedFile).save(same);
  EXPECT_EQ(same.serialize(), kSavedFile) << "saved over the file it came from";
  IniFile fresh;
  loaded(kSavedFile).save(fresh);
  EXPECT_EQ(fresh.serialize(), kSavedFile) << "saved into an empty file";
}

TEST(EditorSettings, FirstRunWritesTheDefaults) {
  const EditorSettings s = loaded("");
  EXPECT_EQ(s.deviceName, "none");
  IniFile ini;
  s.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
            "[dev]\r\ndev_num=0\r\ngakki=none\r\nmap=4\r\n\r\n");
}

// Older files have "Dev"/"Dev_num" (the case the program once read them
// in): they must still be found, and saving writes into that section.
TEST(EditorSettings, KeysAreFoundWhateverTheirCase) {
  const std::string file = "[Dev]\r\nDev_num=2\r\nGAKKI=Synth C\r\nMap=3\r\n\r\n"
                           "[WINDOW]\r\nheight=300\r\n\r\n";
  const EditorSettings s = loaded(file);
  EXPECT_EQ(s.deviceId, 2);
  EXPECT_EQ(s.deviceName, "Synth C");
  EXPECT_EQ(s.toneMap, 3);
  EXPECT_EQ(s.window.height, 300);
  IniFile ini = IniFile::parse(file);
  s.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[Dev]\r\ndev_num=2\r\ngakki=Synth C\r\nmap=3\r\n\r\n"
            "[WINDOW]\r\nHeight=300\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n");
}

// The language is the user's own choice: read and written back as it
// stands, and never added to a file that has none.
TEST(EditorSettings, LanguageIsKeptAsTheFileHasIt) {
  EXPECT_EQ(loaded(kSavedFile).language, "");
  for (const std::string value : {"en", "ja", "fr"}) {
    const std::string file = kSavedFile + "[ui]\r\nlang=" + value + "\r\n\r\n";
    EXPECT_EQ(loaded(file).language, value);
    IniFile same = IniFile::parse(file);
    loaded(file).save(same);
    EXPECT_EQ(same.serialize(), file);
  }
  EditorSettings chosen = loaded(kSavedFile);
  chosen.language = "en";
  IniFile fresh;
  chosen.save(fresh);
  EXPECT_EQ(fresh.serialize(), kSavedFile + "[ui]\r\nlang=en\r\n\r\n");
}

TEST(EditorSettings, SavedMapOutsideTheTableIsHeldToTheNearestColumn) {
  for (const auto& [saved, held] : {std::pair{"-3", 0}, {"0", 0}, {"9", 4}, {"2", 2}})
    EXPECT_EQ(loaded(std::string("[dev]\r\nmap=") + saved + "\r\n").toneMap, held) << saved;
}

}  // namespace
}  // namespace gsod
