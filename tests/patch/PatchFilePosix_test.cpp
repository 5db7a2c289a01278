// Cases only a POSIX system can set up: a FIFO, and a file another user
// cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "patch/PatchFile.h"
#include "patch/PatchFileFixture.h"
#include "patch/PatchMessages.h"
#include "support/AsNobody.h"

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
  const std::string report = test::reportAsNobody([&] { return openPatchFile(p).error().message(); });
  ASSERT_NE(report, test::kChildFailed);
  if (report.starts_with(test::kDropFailed)) GTEST_SKIP() << "cannot drop to uid 65534: " << report;
  EXPECT_EQ(report, "Cannot open \"" + p.string() + "\": it cannot be read: Permission denied");
}

}  // namespace
}  // namespace gsod
