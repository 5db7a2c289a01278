#pragma once
#include <QTranslator>

#include "app/LanguageChoice.h"

namespace gsod {

// Puts the window's texts, and the engine's, into one language for the
// whole application. Each language has its translation built into the
// program as a resource, so an installed copy and one in the build folder
// find it alike. Qt's own texts (the buttons of its dialogs) come from
// Qt's translations where the system has them (qt6-translations-l10n).
// Texts are looked up when a control is made or the engine words a
// message: choose before building the window.
class UiTranslator {
 public:
  UiTranslator();
  UiTranslator(const UiTranslator&) = delete;
  UiTranslator& operator=(const UiTranslator&) = delete;
  ~UiTranslator();

  // False if the translation could not be loaded (the source texts stay).
  bool use(Language language);

 private:
  void remove();

  QTranslator translation_;
  QTranslator qtTranslation_;
  bool installed_ = false;
  bool qtInstalled_ = false;
};

}  // namespace gsod
