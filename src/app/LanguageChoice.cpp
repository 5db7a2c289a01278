#include "app/LanguageChoice.h"

namespace gsod {

namespace {

std::optional<Language> languageNamed(const std::string& name) {
  if (name == kJapaneseName) return Language::Japanese;
  if (name == kEnglishName) return Language::English;
  return std::nullopt;
}

}  // namespace

Language chooseLanguage(const std::optional<std::string>& argument, const std::string& setting,
                        bool systemIsJapanese) {
  if (argument)
    if (const auto chosen = languageNamed(*argument)) return *chosen;
  if (const auto saved = languageNamed(setting)) return *saved;
  return systemIsJapanese ? Language::Japanese : Language::English;
}

}  // namespace gsod
