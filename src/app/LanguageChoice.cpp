#include "app/LanguageChoice.h"

#include <cctype>

namespace gsod {

namespace {

std::optional<Language> languageNamed(const std::string& name) {
  if (name == kJapaneseName) return Language::Japanese;
  if (name == kEnglishName) return Language::English;
  return std::nullopt;
}

// "ja-JP" -> "ja"; Linux locale names ("ja_JP.UTF-8") and any case too.
std::string primarySubtag(const std::string& tag) {
  std::string primary = tag.substr(0, tag.find_first_of("-_."));
  for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return primary;
}

}  // namespace

bool prefersJapanese(const std::vector<std::string>& uiLanguages) {
  for (const std::string& tag : uiLanguages)
    if (const auto known = languageNamed(primarySubtag(tag))) return *known == Language::Japanese;
  return false;
}

Language chooseLanguage(const std::optional<std::string>& argument, const std::string& setting,
                        bool systemIsJapanese) {
  if (argument)
    if (const auto chosen = languageNamed(*argument)) return *chosen;
  if (const auto saved = languageNamed(setting)) return *saved;
  return systemIsJapanese ? Language::Japanese : Language::English;
}

}  // namespace gsod
