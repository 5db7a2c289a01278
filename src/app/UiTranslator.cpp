#include "app/UiTranslator.h"

#include <QCoreApplication>
#include <QString>

#include "text/Translated.h"

namespace gsod {

namespace {

// Where qt_add_translations puts the compiled translations.
constexpr const char* kJapaneseTranslation = ":/i18n/gs-od-editor_ja.qm";
constexpr const char* kEnglishTranslation = ":/i18n/gs-od-editor_en.qm";

std::string lookUp(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

UiTranslator::UiTranslator() { setTranslationLookup(&lookUp); }

UiTranslator::~UiTranslator() {
  setTranslationLookup(nullptr);
  if (installed_) QCoreApplication::removeTranslator(&translation_);
}

bool UiTranslator::use(Language language) {
  if (installed_) QCoreApplication::removeTranslator(&translation_);
  installed_ = false;
  const char* file = language == Language::Japanese ? kJapaneseTranslation : kEnglishTranslation;
  if (!translation_.load(QString::fromLatin1(file))) return false;
  installed_ = QCoreApplication::installTranslator(&translation_);
  return installed_;
}

}  // namespace gsod
