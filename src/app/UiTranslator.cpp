#include "app/UiTranslator.h"

#include <QCoreApplication>
#include <QString>

namespace gsod {

namespace {

// Where qt_add_translations puts the compiled English texts.
constexpr const char* kEnglishTranslation = ":/i18n/gs-od-editor_en.qm";

}  // namespace

UiTranslator::~UiTranslator() {
  if (installed_) QCoreApplication::removeTranslator(&english_);
}

bool UiTranslator::use(Language language) {
  if (installed_) QCoreApplication::removeTranslator(&english_);
  installed_ = false;
  if (language == Language::Japanese) return true;
  if (english_.isEmpty() && !english_.load(QString::fromLatin1(kEnglishTranslation))) return false;
  installed_ = QCoreApplication::installTranslator(&english_);
  return installed_;
}

}  // namespace gsod
