#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace gsod::test {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  EXPECT_TRUE(out.good()) << p;
}

// A fresh directory under the test temp dir, removed afterwards even when
// a test took the write or search permission away from something inside.
// create_directory reports a name already taken, so two test runs never
// share one.
inline std::filesystem::path makeTempDir(const std::string& prefix) {
  constexpr int kAttempts = 100;
  std::random_device seed;
  std::mt19937_64 rng(seed());
  const std::filesystem::path base(::testing::TempDir());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::path dir = base / (prefix + "-" + std::to_string(rng()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  ADD_FAILURE() << "cannot create a folder for " << prefix << " in " << base;
  return base / prefix;
}

inline void removeTempDir(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir, ec);
}

}  // namespace gsod::test
