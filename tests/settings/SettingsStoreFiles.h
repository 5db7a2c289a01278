#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "settings/IniFile.h"
#include "support/TestFiles.h"

namespace gsod::test {

// A fresh folder per test for the settings store's file cases.
class SettingsStoreFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("settings"); }
  void TearDown() override { removeTempDir(dir_); }

  std::set<std::string> entries(const std::filesystem::path& d) const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(d))
      names.insert(e.path().filename().string());
    return names;
  }
  // Root (or CAP_DAC_OVERRIDE) passes permission checks; probe instead of
  // guessing from the user id.
  static bool permissionsEnforced(const std::filesystem::path& readOnlyDir) {
    const std::filesystem::path probe = readOnlyDir / "probe";
    std::ofstream out(probe);
    if (!out) return true;
    out.close();
    std::filesystem::remove(probe);
    return false;
  }

  static IniFile sample() {
    IniFile ini;
    ini.writeInteger("window", "Height", 640);
    ini.writeString("dev", "gakki", "Synth = 1 ");
    return ini;
  }

  std::filesystem::path dir_;
};

}  // namespace gsod::test
