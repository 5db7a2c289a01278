// The settings store on any system. The cases that need POSIX (modes,
// FIFOs, symbolic links, resource limits, the system's own reason texts)
// are in SettingsStorePosix_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "settings/SettingsStore.h"
#include "settings/SettingsStoreFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

TEST(SettingsStorePath, ExtensionReplacedOrAppended) {
  const struct {
    const char* exe;
    const char* ini;
  } cases[] = {
      {"/usr/bin/gs-od-editor", "/usr/bin/gs-od-editor.ini"},
      {"/opt/app/gs-od-editor.bin", "/opt/app/gs-od-editor.ini"},
      {"/opt/app.d/gs-od-editor", "/opt/app.d/gs-od-editor.ini"},  // dot in a folder only
      {"C:\\Tools\\x.exe", "C:\\Tools\\x.ini"},
      {"C:\\v1.2\\x", "C:\\v1.2\\x.ini"},
      {"D:x.y", "D:x.ini"},
      {"D:.z\\x", "D:.z\\x.ini"},
      {"/a/b.tar.gz", "/a/b.tar.ini"},
      {"prog", "prog.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsStore::settingsPathFor(c.exe).string(), c.ini) << c.exe;
}

using test::readFile;
using test::SettingsStoreFiles;
using test::writeFile;

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

TEST_F(SettingsStoreFiles, MissingFileIsEmptyWithoutError) {
  for (const fs::path& p : {dir_ / "none.ini", dir_ / "no-dir" / "none.ini"}) {
    const auto r = SettingsStore::load(p);
    EXPECT_FALSE(r.existed) << p;
    EXPECT_EQ(r.error, "") << p;
    EXPECT_TRUE(r.ini.sections().empty()) << p;
  }
}

TEST_F(SettingsStoreFiles, DirectoryInPlaceOfTheFileIsAnError) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  fs::create_directory(p);
  const auto r = SettingsStore::load(p);
  EXPECT_TRUE(r.existed);
  EXPECT_TRUE(startsWith(r.error, "Cannot read the settings file " + p.string() + ": ")) << r.error;
  EXPECT_TRUE(r.ini.sections().empty());
}

TEST_F(SettingsStoreFiles, LargeFileOfRandomBytesIsParsed) {
  std::mt19937 rng(1234);
  std::string bytes(10 * 1024 * 1024, '\0');
  for (char& c : bytes) c = char(rng() % 256);
  bytes.replace(1000, 20, "\r\n[window]\r\nheight=5");
  // Every byte is read, wherever the read chunks fall: zero bytes too.
  bytes[5 * 1024 * 1024 + 7] = '\0';
  const fs::path p = dir_ / "big.ini";
  writeFile(p, bytes);

  auto r = SettingsStore::load(p);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ini.serialize(), IniFile::parse(bytes).serialize());
  EXPECT_EQ(r.ini.unusedLines().size(), IniFile::parse(bytes).unusedLines().size());
}

TEST_F(SettingsStoreFiles, SaveThenLoadRoundTrip) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  writeFile(p, "; old\r\n[window]\r\nheight=1\r\n");
  ASSERT_EQ(SettingsStore::save(p, sample()), "");
  EXPECT_EQ(readFile(p), sample().serialize());
  const auto r = SettingsStore::load(p);
  EXPECT_TRUE(r.existed);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ini.readInteger("window", "height", 0), 640);
  EXPECT_EQ(r.ini.readString("dev", "gakki", ""), "Synth = 1");
  EXPECT_EQ(entries(dir_), std::set<std::string>{"gs-od-editor.ini"});
}

TEST_F(SettingsStoreFiles, SaveCreatesMissingFolderAndReplacesFile) {
  const fs::path p = dir_ / "config" / "gs-od-editor" / "gs-od-editor.ini";
  ASSERT_EQ(SettingsStore::save(p, sample()), "");
  EXPECT_EQ(readFile(p), sample().serialize());
  ASSERT_EQ(SettingsStore::save(p, IniFile()), "");
  EXPECT_EQ(readFile(p), "");
  EXPECT_EQ(entries(p.parent_path()), std::set<std::string>{"gs-od-editor.ini"});
}

TEST_F(SettingsStoreFiles, FailedSaveReturnsErrorAndLeavesNoTrace) {
  const fs::path blocker = dir_ / "plain-file";
  writeFile(blocker, "x");
  const fs::path asDirectory = dir_ / "is-a-dir.ini";
  fs::create_directory(asDirectory);
  for (const fs::path& target : {asDirectory, blocker / "gs-od-editor.ini"}) {
    const std::string error = SettingsStore::save(target, sample());
    EXPECT_TRUE(startsWith(error, "Cannot write the settings file " + target.string() + ": "))
        << error;
  }
  EXPECT_TRUE(fs::is_directory(asDirectory));
  EXPECT_TRUE(fs::is_empty(asDirectory));
  EXPECT_EQ(readFile(blocker), "x");
  EXPECT_EQ(entries(dir_), (std::set<std::string>{"plain-file", "is-a-dir.ini"}));
}

TEST_F(SettingsStoreFiles, ChooseLocation) {
  const fs::path userDir = dir_ / "user-config";
  const fs::path writableBeside = dir_ / "gs-od-editor.ini";
  // A folder that cannot take a new file even for root: it sits under a
  // plain file.
  const fs::path blocker = dir_ / "plain-file";
  writeFile(blocker, "x");
  const fs::path unwritableBeside = blocker / "gs-od-editor.ini";

  EXPECT_EQ(SettingsStore::chooseLocation(writableBeside, userDir), writableBeside);
  EXPECT_EQ(SettingsStore::chooseLocation(unwritableBeside, userDir),
            userDir / "gs-od-editor.ini");
}

}  // namespace
}  // namespace gsod
