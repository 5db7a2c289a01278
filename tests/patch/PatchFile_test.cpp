#include "patch/PatchFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "patch/PatchFormat.h"
#include "patch/PatchMessages.h"
#include "support/HexBytes.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

class PatchFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::makeTempDir("patch-file"); }
  void TearDown() override { test::removeTempDir(dir_); }

  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    test::writeFile(p, std::string(bytes.begin(), bytes.end()));
    return p;
  }

  fs::path dir_;
};

TEST_F(PatchFile, DetectsTheFormatFromTheContent) {
  const struct {
    std::string content;
    PatchFormat format;
  } cases[] = {
      {"MThd", PatchFormat::Smf}, {"\xF0\x41", PatchFormat::Syx}, {"\xF0", PatchFormat::Syx},
      {"*DATA\"41", PatchFormat::Text},   {"F0 41 10", PatchFormat::Text}, {"", PatchFormat::Text},
      {"MTh", PatchFormat::Text},
  };
  for (const auto& c : cases) EXPECT_EQ(detectPatchFormat(test::asBytes(c.content)), c.format) << c.content;
}

TEST_F(PatchFile, OpensAFileWhateverItsName) {
  EffectSound sound = EffectSound::initial();
  sound.value(EffectParam::Od2Drive) = 3;
  const PatchReadResult r = openPatchFile(write("patch.txt", syxBytes(sound)));
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().sound, sound);
}

TEST_F(PatchFile, ErrorsNameTheFile) {
  fs::create_directory(dir_ / "folder.syx");
  ASSERT_EQ(::mkfifo((dir_ / "pipe.syx").c_str(), 0600), 0);
  auto corrupt = syxBytes(EffectSound::initial());
  corrupt.back() = 0x00;
  const std::vector<std::uint8_t> big(kMaxPatchFileBytes + 1, 0xF0);
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {dir_ / "folder.syx", "it is a folder, not a file"},
      {dir_ / "missing.syx", "there is no such file"},
      {dir_ / "pipe.syx", "it is not a regular file"},
      {write("big.syx", big), "it is larger than 1024 KiB, too large for a patch file"},
  };
  for (const auto& c : cases) {
    const PatchReadResult r = openPatchFile(c.path);
    ASSERT_FALSE(r.ok()) << c.path;
    EXPECT_EQ(r.error().message(), "Cannot open \"" + c.path.string() + "\": " + c.message);
  }
  const fs::path bad = write("bad.syx", corrupt);
  EXPECT_EQ(openPatchFile(bad).error().message(),
            "\"" + bad.string() + "\": Truncated exclusive message: the file ends before its F7 (byte offset 188)");
}

TEST_F(PatchFile, SizeLimitIsInclusive) {
  const fs::path p = write("exact.syx", syxBytes(EffectSound::initial()));
  const auto size = fs::file_size(p);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(readPatchFileBytes(p, size)));
  EXPECT_TRUE(std::holds_alternative<PatchError>(readPatchFileBytes(p, size - 1)));
}

// Root reads anything, so the open runs in a child that became "nobody".
TEST_F(PatchFile, UnreadableFileIsNamed) {
  const fs::path p = write("locked.syx", syxBytes(EffectSound::initial()));
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  constexpr uid_t kNobody = 65534;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report;
    if (::geteuid() == 0 && (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
      report = std::string("SETUID-FAILED ") + std::strerror(errno);
    else
      report = openPatchFile(p).error().message();
    [[maybe_unused]] auto n = ::write(pipeFds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, std::size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  if (report.starts_with("SETUID-FAILED")) GTEST_SKIP() << "cannot drop to uid 65534: " << report;
  EXPECT_EQ(report, "Cannot open \"" + p.string() + "\": it cannot be read: Permission denied");
}

}  // namespace
}  // namespace gsod
