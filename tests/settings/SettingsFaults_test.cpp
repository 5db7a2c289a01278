// The settings file under disk faults that need more than plain file
// calls: a folder that refuses writes although we run as root, a real
// full file system, and garbage on disk followed by a normal save.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "settings/EditorSettings.h"
#include "settings/SettingsStore.h"
#include "support/AsNobody.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::writeFile;

std::uint64_t freeBytes(const fs::path& p) {
  struct statvfs st {};
  if (::statvfs(p.c_str(), &st) != 0) return ~std::uint64_t{0};
  return std::uint64_t(st.f_bavail) * st.f_frsize;
}

std::set<std::string> entries(const fs::path& d) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(d)) names.insert(e.path().filename().string());
  return names;
}

// What a shutdown writes, with a value of every kind.
IniFile shutdownSettings() {
  EditorSettings settings;
  settings.window = {640, 900, 20, 30};
  settings.deviceId = 1;
  settings.deviceName = "シンセ=A:input";
  settings.toneMap = 2;
  IniFile ini;
  settings.save(ini);
  return ini;
}

const std::string kOldFile = "[window]\r\nHeight=500\r\n\r\n[dev]\r\ngakki=Old Synth\r\nmap=3\r\n\r\n";

class SettingsFaults : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::makeTempDir("settings-faults"); }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    test::removeTempDir(dir_);
  }

  // A tmpfs of `size` bytes at dir_/mnt; false (with the reason) where
  // this process may not mount.
  bool mountTmpfs(const std::string& size, std::string& why) {
    mount_ = dir_ / "mnt";
    fs::create_directory(mount_);
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
      why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return false;
    }
    mounted_ = true;
    return true;
  }

  fs::path dir_;
  fs::path mount_;
  bool mounted_ = false;
};

// Root passes permission checks, so the save runs in a child that has
// become an unprivileged user; the child hands back the result text.
TEST_F(SettingsFaults, ReadOnlyFolderForAnUnprivilegedUser) {
  const fs::path folder = dir_ / "installed";
  fs::create_directory(folder);
  const fs::path p = folder / "gs-od-editor.ini";
  writeFile(p, kOldFile);
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

  const std::string report = test::reportAsNobody([&] {
    const auto loaded = SettingsStore::load(p);
    return loaded.error + "\n" + std::to_string(loaded.ini.readInteger("window", "height", 0)) +
           "\n" + SettingsStore::save(p, shutdownSettings());
  });
  ASSERT_NE(report, test::kChildFailed);
  if (report.starts_with(test::kDropFailed)) GTEST_SKIP() << "cannot drop to uid 65534: " << report;

  // Reading still works; the write is refused, the old file stays whole
  // and no temporary file is left behind.
  EXPECT_EQ(report, "\n500\nCannot write the settings file " + p.string() + ": Permission denied");
  EXPECT_EQ(readFile(p), kOldFile);
  EXPECT_EQ(entries(folder), std::set<std::string>{"gs-od-editor.ini"});
}

// A read-only file system refuses root too; a new settings file then
// goes to the user's folder instead.
TEST_F(SettingsFaults, ReadOnlyFileSystem) {
  std::string why;
  if (!mountTmpfs("256k", why)) GTEST_SKIP() << why;
  const fs::path p = mount_ / "gs-od-editor.ini";
  writeFile(p, kOldFile);
  ASSERT_EQ(::mount(nullptr, mount_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);

  EXPECT_EQ(SettingsStore::load(p).ini.readString("dev", "gakki", ""), "Old Synth");
  EXPECT_EQ(SettingsStore::save(p, shutdownSettings()),
            "Cannot write the settings file " + p.string() + ": Read-only file system");
  EXPECT_EQ(readFile(p), kOldFile);
  EXPECT_EQ(SettingsStore::chooseLocation(p, dir_ / "user"), p) << "an existing file is kept";
  EXPECT_EQ(SettingsStore::chooseLocation(mount_ / "new.ini", dir_ / "user"),
            dir_ / "user" / "new.ini");
}

// A real full disk: the temporary file cannot take the text. The old
// file stays whole, the error names the file, and once there is room
// again the same save goes through.
TEST_F(SettingsFaults, FullDiskKeepsTheOldFileUntilThereIsRoom) {
  std::string why;
  if (!mountTmpfs("64k", why)) GTEST_SKIP() << why;
  const fs::path p = mount_ / "gs-od-editor.ini";
  writeFile(p, kOldFile);
  const fs::path filler = mount_ / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
    }
  }
  ASSERT_EQ(freeBytes(mount_), 0u);

  const IniFile next = shutdownSettings();
  EXPECT_EQ(SettingsStore::save(p, next),
            "Cannot write the settings file " + p.string() + ": No space left on device");
  EXPECT_EQ(readFile(p), kOldFile);
  EXPECT_EQ(entries(mount_), (std::set<std::string>{"gs-od-editor.ini", "filler"}));

  fs::remove(filler);
  EXPECT_EQ(SettingsStore::save(p, next), "");
  EXPECT_EQ(readFile(p), next.serialize());
}

// Garbage on disk loads without error; every value it does not hold
// whole reads as its default, and the next save writes a file that reads
// back what was saved.
TEST_F(SettingsFaults, GarbageLoadsWithDefaultsAndTheNextSaveWorks) {
  std::mt19937 rng(20240611);
  std::string random(10 * 1024 * 1024, '\0');
  for (char& c : random) c = char(rng() % 256);
  std::string noZero = random;
  for (char& c : noZero)
    if (c == '\0') c = '\n';
  const struct {
    const char* what;
    std::string bytes;
    int height;       // read back from the file as it was
    std::string gakki;
  } cases[] = {
      {"10 MB of random bytes", random, 700, "none"},
      {"10 MB of random bytes without a zero", noZero, 700, "none"},
      {"a zero byte in the middle drops its line only",
       std::string("[window]\r\nheight=500\r\n[dev]\r\ngakki=A") + '\0' + "B\r\ngakki=C\r\n", 500, "C"},
      {"binary junk around a valid entry",
       "\x01\xff\xfe[window]\x7f\r\n[window]\r\nheight=0x1F4\r\n\xc3\x28=\xa0\xa1\r\n", 500, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = dir_ / "gs-od-editor.ini";
    writeFile(p, c.bytes);
    SettingsStore::LoadResult loaded = SettingsStore::load(p);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.ini.readInteger("window", "height", 700), c.height);
    EXPECT_EQ(loaded.ini.readString("dev", "gakki", "none"), c.gakki);

    IniFile& ini = loaded.ini;
    ini.writeInteger("window", "Height", 640);
    ini.writeString("dev", "gakki", "Synth B");
    ini.writeInteger("dev", "map", 2);
    ASSERT_EQ(SettingsStore::save(p, ini), "");
    const SettingsStore::LoadResult again = SettingsStore::load(p);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.ini.readInteger("window", "height", 0), 640);
    EXPECT_EQ(again.ini.readString("dev", "gakki", ""), "Synth B");
    EXPECT_EQ(again.ini.readInteger("dev", "map", 0), 2);
    EXPECT_EQ(entries(dir_), std::set<std::string>{"gs-od-editor.ini"});
  }
}

}  // namespace
}  // namespace gsod
