#pragma once
#include <QTranslator>

#include "app/LanguageChoice.h"

namespace gsod {

// Puts the window's texts into one language for the whole application.
// The English translation is built into the program as a resource, so an
// installed copy and one in the build folder find it alike. Texts are
// looked up when a control is made: choose before building the window.
class UiTranslator {
 public:
  UiTranslator() = default;
  UiTranslator(const UiTranslator&) = delete;
  UiTranslator& operator=(const UiTranslator&) = delete;
  ~UiTranslator();

  // False if the translation could not be loaded (the source texts stay).
  bool use(Language language);

 private:
  QTranslator english_;
  bool installed_ = false;
};

}  // namespace gsod
