#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace gsod::test {

namespace fs = std::filesystem;

class PatchFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("patch-file"); }
  void TearDown() override { removeTempDir(dir_); }

  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    writeFile(p, std::string(bytes.begin(), bytes.end()));
    return p;
  }

  fs::path dir_;
};

}  // namespace gsod::test
