// The settings store's cases that only POSIX systems can set up: file
// modes, FIFOs, symbolic links, resource limits, and the reason texts the
// system gives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "settings/SettingsStore.h"
#include "settings/SettingsStoreFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::SettingsStoreFiles;
using test::writeFile;

using SettingsStorePosix = SettingsStoreFiles;

TEST_F(SettingsStorePosix, ReasonsInTheSystemsWords) {
  const fs::path blocker = dir_ / "plain-file";
  writeFile(blocker, "x");
  const fs::path asDirectory = dir_ / "is-a-dir.ini";
  fs::create_directory(asDirectory);
  EXPECT_EQ(SettingsStore::load(asDirectory).error,
            "Cannot read the settings file " + asDirectory.string() + ": Is a directory");
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {asDirectory, "Is a directory"},
      {blocker / "gs-od-editor.ini", "Not a directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsStore::save(c.target, sample()),
              "Cannot write the settings file " + c.target.string() + ": " + c.reason);
  }
}

TEST_F(SettingsStorePosix, SaveKeepsFileMode) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  ASSERT_EQ(SettingsStore::save(p, sample()), "");
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(SettingsStore::save(p, IniFile()), "");
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStorePosix, FifoInPlaceOfTheFileDoesNotHang) {
  const fs::path p = dir_ / "gs-od-editor.ini";
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  const auto r = SettingsStore::load(p);
  EXPECT_NE(r.error.find(p.string()), std::string::npos) << r.error;
}

TEST_F(SettingsStorePosix, UnreadableFileIsAnError) {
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

TEST_F(SettingsStorePosix, SaveThroughSymlinkKeepsTheLink) {
  const fs::path real = dir_ / "real.ini";
  const fs::path link = dir_ / "gs-od-editor.ini";
  writeFile(real, "old");
  fs::create_symlink(real, link);
  ASSERT_EQ(SettingsStore::save(link, sample()), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), sample().serialize());
}

TEST_F(SettingsStorePosix, ReadOnlyFolderKeepsOldFile) {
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
TEST_F(SettingsStorePosix, WriteFailingMidwayKeepsOldFile) {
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

// An existing file beside the program is used even when the folder is
// read-only; a new one goes to the user's folder.
TEST_F(SettingsStorePosix, ChooseLocationInReadOnlyFolder) {
  const fs::path userDir = dir_ / "user-config";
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
