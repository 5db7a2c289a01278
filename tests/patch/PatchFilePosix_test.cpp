// Cases only a POSIX system can set up: a FIFO, and a file another user
// cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "patch/PatchFile.h"
#include "patch/PatchFileFixture.h"
#include "patch/PatchMessages.h"

namespace gsod {
namespace {

using test::PatchFile;
namespace fs = std::filesystem;

TEST_F(PatchFile, FifoIsNotARegularFile) {
  const fs::path pipe = dir_ / "pipe.syx";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const PatchReadResult r = openPatchFile(pipe);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message(), "Cannot open \"" + pipe.string() + "\": it is not a regular file");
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
