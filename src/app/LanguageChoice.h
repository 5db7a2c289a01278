#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gsod {

// The language of the window's texts.
enum class Language { Japanese, English };

// The names the command line and the settings file use.
inline constexpr const char* kJapaneseName = "ja";
inline constexpr const char* kEnglishName = "en";

// Picks the language: the command line's --lang wins, then the settings
// file's choice, then the system's language (Japanese or else English).
// Anything but "ja" or "en" counts as no choice.
Language chooseLanguage(const std::optional<std::string>& argument, const std::string& setting,
                        bool systemIsJapanese);

// Whether the system's texts should be Japanese, from the user's UI
// languages in order of preference (BCP 47 tags, "ja-JP", "en-US"): the
// first one we have texts in decides; none of them means English.
bool prefersJapanese(const std::vector<std::string>& uiLanguages);

}  // namespace gsod
