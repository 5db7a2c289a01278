#pragma once
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "app/LanguageChoice.h"
#include "app/UiTranslator.h"
#include "support/MainWindowFixture.h"

namespace gsod::test {

// A window made in `language` by the real translator, which translates
// the engine's texts too.
struct TranslatedWindowFixture : MainWindowFixture {
  UiTranslator translator;
  void createIn(Language language) {
    chooseLanguage = [this, language](const std::string&) {
      ASSERT_TRUE(translator.use(language));
    };
    create();
  }
  static std::string label(const QLabel* l) { return l->text().toStdString(); }
};

}  // namespace gsod::test
