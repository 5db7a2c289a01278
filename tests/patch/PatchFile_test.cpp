#include "patch/PatchFile.h"

#include <gtest/gtest.h>

#include <string>

#include "patch/PatchFormat.h"
#include "patch/PatchMessages.h"
#include "support/HexBytes.h"
#include "patch/PatchFileFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using test::PatchFile;
namespace fs = std::filesystem;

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
  sound.setValue(od::Od2Drive, 3);
  const PatchReadResult r = openPatchFile(write("patch.txt", syxBytes(sound)));
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().sound, sound);
}

TEST_F(PatchFile, ErrorsNameTheFile) {
  fs::create_directory(dir_ / "folder.syx");
  auto corrupt = syxBytes(EffectSound::initial());
  corrupt.back() = 0x00;
  const std::vector<std::uint8_t> big(kMaxPatchFileBytes + 1, 0xF0);
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {dir_ / "folder.syx", "it is a folder, not a file"},
      {dir_ / "missing.syx", "there is no such file"},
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

}  // namespace
}  // namespace gsod
