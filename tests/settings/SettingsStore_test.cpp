#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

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
using test::writeFile;

class SettingsStoreFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::makeTempDir("settings"); }
  void TearDown() override { test::removeTempDir(dir_); }

  std::set<std::string> entries(const fs::path& d) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) names.insert(e.path().filename().string());
    return names;
  }
  // Root (or CAP_DAC_OVERRIDE) passes permission checks; probe instead of
  // guessing from the user id.
  static bool permissionsEnforced(const fs::path& readOnlyDir) {
    const fs::path probe = readOnlyDir / "probe";
    std::ofstream out(probe);
    if (!out) return true;
    out.close();
    fs::remove(probe);
    return false;
  }

  static IniFile sample() {
    IniFile ini;
    ini.writeInteger("window", "Height", 640);
    ini.writeString("dev", "gakki", "Synth = 1 ");
    return ini;
  }

  fs::path dir_;
};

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
  EXPECT_EQ(r.error, "Cannot read the settings file " + p.string() + ": Is a directory");
  EXPECT_TRUE(r.ini.sections().empty());
}

TEST_F(SettingsStoreFiles, FifoInPlaceOfTheFileDoesNotHang) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  const auto r = SettingsStore::load(p);
  EXPECT_NE(r.error.find(p.string()), std::string::npos) << r.error;
}

TEST_F(SettingsStoreFiles, UnreadableFileIsAnError) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  writeFile(p, "[window]\r\nheight=500\r\n");
  fs::permissions(p, fs::perms::none);
  if (std::ifstream(p).is_open())
    GTEST_SKIP() << "running with permission checks bypassed (root); mode 000 stays readable";
  const auto r = SettingsStore::load(p);
  EXPECT_TRUE(r.existed);
  EXPECT_EQ(r.error, "Cannot read the settings file " + p.string() + ": Permission denied");
  EXPECT_EQ(r.ini.readInteger("window", "height", 700), 700);
}

TEST_F(SettingsStoreFiles, LargeFileOfRandomBytesIsParsed) {
  std::mt19937 rng(1234);
  std::string bytes(10 * 1024 * 1024, '\0');
  for (char& c : bytes) c = char(1 + rng() % 255);  // no zero byte: all of it is text
  bytes.replace(1000, 20, "\r\n[window]\r\nheight=5");
  const fs::path p = dir_ / "big.ini";
  writeFile(p, bytes);

  auto r = SettingsStore::load(p);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ini.serialize(), IniFile::parse(bytes).serialize());

  // A zero byte ends the text, wherever the read chunks fall.
  bytes[5 * 1024 * 1024 + 7] = '\0';
  writeFile(p, bytes);
  r = SettingsStore::load(p);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ini.serialize(),
            IniFile::parse(std::string_view(bytes).substr(0, 5 * 1024 * 1024 + 7)).serialize());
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

TEST_F(SettingsStoreFiles, SaveCreatesMissingFolderAndKeepsFileMode) {
  const fs::path p = dir_ / "config" / "gs-od-editor" / "gs-od-editor.ini";
  ASSERT_EQ(SettingsStore::save(p, sample()), "");
  EXPECT_EQ(readFile(p), sample().serialize());

  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(SettingsStore::save(p, IniFile()), "");
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(p), "");
}

TEST_F(SettingsStoreFiles, SaveThroughSymlinkKeepsTheLink) {
  const fs::path real = dir_ / "real.ini";
  const fs::path link = dir_ / "gs-od-editor.ini";
  writeFile(real, "old");
  fs::create_symlink(real, link);
  ASSERT_EQ(SettingsStore::save(link, sample()), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), sample().serialize());
}

TEST_F(SettingsStoreFiles, FailedSaveReturnsErrorAndLeavesNoTrace) {
  const fs::path blocker = dir_ / "plain-file";
  writeFile(blocker, "x");
  const fs::path asDirectory = dir_ / "is-a-dir.ini";
  fs::create_directory(asDirectory);
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {asDirectory, "Is a directory"},
      {blocker / "gs-od-editor.ini", "Not a directory"},
  };
  for (const auto& c : cases) {
    const std::string error = SettingsStore::save(c.target, sample());
    EXPECT_EQ(error, "Cannot write the settings file " + c.target.string() + ": " + c.reason);
  }
  EXPECT_TRUE(fs::is_directory(asDirectory));
  EXPECT_TRUE(fs::is_empty(asDirectory));
  EXPECT_EQ(readFile(blocker), "x");
  EXPECT_EQ(entries(dir_), (std::set<std::string>{"plain-file", "is-a-dir.ini"}));
}

TEST_F(SettingsStoreFiles, ReadOnlyFolderKeepsOldFile) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  writeFile(p, "[window]\r\nheight=1\r\n");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  if (!permissionsEnforced(dir_))
    GTEST_SKIP() << "running with permission checks bypassed (root); see the file-size case";
  EXPECT_EQ(SettingsStore::save(p, sample()),
            "Cannot write the settings file " + p.string() + ": Permission denied");
  EXPECT_EQ(readFile(p), "[window]\r\nheight=1\r\n");
  EXPECT_EQ(entries(dir_), std::set<std::string>{"gs-od-editor.ini"});
}

// Stands in for a full disk: the write stops part way with an error,
// which is the case the temporary file exists for. Works as root too.
TEST_F(SettingsStoreFiles, WriteFailingMidwayKeepsOldFile) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  const std::string old = "[window]\r\nheight=1\r\n";
  writeFile(p, old);
  IniFile big;
  big.writeString("dev", "gakki", std::string(64 * 1024, 'g'));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = SettingsStore::save(p, big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(error, "Cannot write the settings file " + p.string() + ": File too large");
  EXPECT_EQ(readFile(p), old);
  EXPECT_EQ(entries(dir_), std::set<std::string>{"gs-od-editor.ini"});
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

  // An existing file beside the program is used even when the folder is
  // read-only.
  const fs::path roDir = dir_ / "installed";
  fs::create_directory(roDir);
  writeFile(roDir / "gs-od-editor.ini", "[window]\r\n");
  fs::permissions(roDir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(SettingsStore::chooseLocation(roDir / "gs-od-editor.ini", userDir),
            roDir / "gs-od-editor.ini");
  if (permissionsEnforced(roDir)) {
    EXPECT_EQ(SettingsStore::chooseLocation(roDir / "other.ini", userDir),
              userDir / "other.ini");
  }
}

}  // namespace
}  // namespace gsod
