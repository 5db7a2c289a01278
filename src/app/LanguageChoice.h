#pragma once
#include <optional>
#include <string>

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

}  // namespace gsod
