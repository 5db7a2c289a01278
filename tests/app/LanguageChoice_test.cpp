// Which language the window's texts come in: the command line, then the
// settings file, then the system.
#include "app/LanguageChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gsod {
namespace {

struct Case {
  std::optional<std::string> argument;
  std::string setting;
  bool systemIsJapanese;
  Language chosen;
};

constexpr bool kJapaneseSystem = true;
constexpr bool kOtherSystem = false;
constexpr auto kJa = Language::Japanese;
constexpr auto kEn = Language::English;

TEST(LanguageChoice, ArgumentThenSettingThenSystem) {
  const Case cases[] = {
      // Nothing chosen: the system decides.
      {std::nullopt, "", kJapaneseSystem, kJa},
      {std::nullopt, "", kOtherSystem, kEn},
      // The settings file beats the system.
      {std::nullopt, "en", kJapaneseSystem, kEn},
      {std::nullopt, "ja", kOtherSystem, kJa},
      // The command line beats both.
      {"ja", "en", kOtherSystem, kJa},
      {"en", "ja", kJapaneseSystem, kEn},
      {"en", "", kJapaneseSystem, kEn},
      {"ja", "", kOtherSystem, kJa},
      // A setting that names no language we have counts as none.
      {std::nullopt, "fr", kJapaneseSystem, kJa},
      {std::nullopt, "fr", kOtherSystem, kEn},
      {std::nullopt, "EN", kJapaneseSystem, kJa},
      {std::nullopt, " en", kJapaneseSystem, kJa},
      {"", "en", kJapaneseSystem, kEn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseLanguage(c.argument, c.setting, c.systemIsJapanese), c.chosen)
        << "argument " << c.argument.value_or("(none)") << ", setting '" << c.setting
        << "', system " << (c.systemIsJapanese ? "ja" : "other");
}

// The system's side: Windows hands its display languages in order of
// preference, Linux its locale; the first we have texts in wins.
TEST(LanguageChoice, SystemUiLanguages) {
  struct SystemCase {
    std::vector<std::string> uiLanguages;
    bool japanese;
  };
  const SystemCase cases[] = {
      {{"ja-JP"}, true},
      {{"ja"}, true},
      {{"JA-jp"}, true},
      {{"ja_JP.UTF-8"}, true},
      {{"en-US"}, false},
      {{}, false},
      {{"C"}, false},
      // Japanese preferred, but not first: a language we have comes first.
      {{"en-GB", "ja-JP"}, false},
      // A first language we have no texts in is passed over.
      {{"de-DE", "ja-JP", "en-US"}, true},
      {{"de-DE", "en-US", "ja-JP"}, false},
      {{"de-DE", "fr-FR"}, false},
      // Not Japanese, however alike the start.
      {{"jam-JM"}, false},
      {{"jv-ID"}, false},
  };
  for (const SystemCase& c : cases) {
    std::string shown;
    for (const std::string& tag : c.uiLanguages) shown += tag + " ";
    EXPECT_EQ(prefersJapanese(c.uiLanguages), c.japanese) << "UI languages: " << shown;
  }
}

}  // namespace
}  // namespace gsod
