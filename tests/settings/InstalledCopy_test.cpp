// Where the settings go: an installer's copy keeps them per user, any
// other copy beside itself where it can. Each system's installer leaves
// its own trace, told apart here on any system.
#include "settings/InstalledCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "settings/SettingsStoreFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

using test::SettingsStoreFiles;
using test::writeFile;

constexpr const char* kDesktopEntry = "share/applications/app.desktop";

struct CopyCase {
  const char* name;
  HostSystem system;
  const char* exe;                  // relative to the test's folder
  std::vector<const char*> files;   // made first, relative to the test's folder
  std::vector<const char*> folders;
  bool installed;
};

using InstalledCopyFiles = SettingsStoreFiles;

TEST_F(InstalledCopyFiles, TellsAnInstallersCopyByItsTrace) {
  constexpr auto kWin = HostSystem::Windows;
  constexpr auto kPosix = HostSystem::Posix;
  const CopyCase cases[] = {
      {"installed on Windows", kWin, "app/gs-od-editor.exe", {"app/uninstall.exe"}, {}, true},
      {"unzipped on Windows", kWin, "app/gs-od-editor.exe", {"app/readme.txt"}, {}, false},
      {"a folder named like the uninstaller", kWin, "app/gs-od-editor.exe", {}, {"app/uninstall.exe"}, false},
      {"a Linux layout on Windows", kWin, "usr/bin/gs-od-editor.exe", {"usr/share/applications/app.desktop"}, {}, false},
      {"installed under a prefix", kPosix, "usr/bin/gs-od-editor", {"usr/share/applications/app.desktop"}, {}, true},
      {"a prefix without the entry", kPosix, "usr/bin/gs-od-editor", {"usr/share/applications/other.desktop"}, {}, false},
      {"a build folder beside share/", kPosix, "usr/build/gs-od-editor", {"usr/share/applications/app.desktop"}, {}, false},
      {"a Windows uninstaller on Linux", kPosix, "app/gs-od-editor", {"app/uninstall.exe"}, {}, false},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = dir_ / c.name;
    fs::create_directories((root / c.exe).parent_path());
    writeFile(root / c.exe, "");
    for (const char* f : c.files) {
      fs::create_directories((root / f).parent_path());
      writeFile(root / f, "");
    }
    for (const char* f : c.folders) fs::create_directories(root / f);
    EXPECT_EQ(InstalledCopy::is(root / c.exe, c.system, kDesktopEntry), c.installed);
  }
}

TEST_F(InstalledCopyFiles, AnInstalledCopyKeepsItsSettingsPerUser) {
  const fs::path userDir = dir_ / "user";
  const fs::path writable = dir_ / "app" / "gs-od-editor.exe";
  fs::create_directories(writable.parent_path());
  // A folder no one can create a file in: it sits under a plain file.
  writeFile(dir_ / "plain-file", "x");
  const fs::path unwritable = dir_ / "plain-file" / "gs-od-editor.exe";
  const struct {
    const char* name;
    fs::path exe;
    bool installed;
    fs::path expected;
  } cases[] = {
      {"portable, writable folder", writable, false, dir_ / "app" / "gs-od-editor.ini"},
      {"portable, read-only folder", unwritable, false, userDir / "gs-od-editor.ini"},
      {"installed, writable folder", writable, true, userDir / "gs-od-editor.ini"},
      {"installed, read-only folder", unwritable, true, userDir / "gs-od-editor.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsStore::locationFor(c.exe, userDir, c.installed), c.expected) << c.name;
}

}  // namespace
}  // namespace gsod
