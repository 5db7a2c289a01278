// The engine's texts: placeholders filled in one pass, and the lookup the
// window installs reaching texts the engine composes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "patch/SyxReader.h"
#include "text/Translated.h"

namespace gsod {
namespace {

TEST(WithArgs, FillsEachPlaceholderOnce) {
  struct Case {
    std::string got;
    const char* expected;
  };
  const Case cases[] = {
      {withArgs("MIDI port gone: %1", {"Synth A"}), "MIDI port gone: Synth A"},
      {withArgs("%2 before %1", {"one", "two"}), "two before one"},
      // A file name with a placeholder of its own stays as it is.
      {withArgs("Cannot open \"%1\": %2", {"100%2.syx", "gone"}), "Cannot open \"100%2.syx\": gone"},
      {withArgs("%1 (%2)", {"only one"}), "only one (%2)"},
      {withArgs("100% sure, %0 and %", {"x"}), "100% sure, %0 and %"},
      {withArgs("%1%1", {"ab"}), "abab"},
      {withArgs("", {}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Japanese for a few of the reader's texts, as a translation would give.
std::string japanese(const char* context, const char* source) {
  const std::string text(source);
  if (std::string(context) != "SyxReader") return text;
  if (text == "Status byte %1 inside an exclusive message")
    return "エクスクルーシブ・メッセージの中にステータス・バイト %1 があります";
  if (text == "byte offset %1") return "バイト位置 %1";
  return text;
}

struct Lookup : testing::Test {
  ~Lookup() override { setTranslationLookup(nullptr); }
};

// The lookup gets the source with its placeholders; the numbers go in
// after the translation.
TEST_F(Lookup, ComposedEngineTextsAreTranslatedBeforeTheyAreFilledIn) {
  const std::vector<std::uint8_t> bytes{0xF0, 0x41, 0x90, 0xF7};
  setTranslationLookup(&japanese);
  const PatchReadResult translatedRead = readSyx(bytes);
  ASSERT_FALSE(translatedRead.ok());
  EXPECT_EQ(translatedRead.error().message(),
            "エクスクルーシブ・メッセージの中にステータス・バイト 90 があります (バイト位置 2)");
  setTranslationLookup(nullptr);
  const PatchReadResult sourceRead = readSyx(bytes);
  ASSERT_FALSE(sourceRead.ok());
  EXPECT_EQ(sourceRead.error().message(), "Status byte 90 inside an exclusive message (byte offset 2)");
}

}  // namespace
}  // namespace gsod
