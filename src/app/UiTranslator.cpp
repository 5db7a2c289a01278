#include "app/UiTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

#include "text/Translated.h"

namespace gsod {

namespace {

// Where qt_add_translations puts the compiled translations.
constexpr const char* kJapaneseTranslation = ":/i18n/gs-od-editor_ja.qm";
constexpr const char* kEnglishTranslation = ":/i18n/gs-od-editor_en.qm";
// Qt's texts in Japanese, in Qt's translations folder.
constexpr const char* kQtJapaneseTranslation = "qtbase_ja";

std::string lookUp(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

UiTranslator::UiTranslator() { setTranslationLookup(&lookUp); }

UiTranslator::~UiTranslator() {
  setTranslationLookup(nullptr);
  remove();
}

void UiTranslator::remove() {
  if (installed_) QCoreApplication::removeTranslator(&translation_);
  if (qtInstalled_) QCoreApplication::removeTranslator(&qtTranslation_);
  installed_ = false;
  qtInstalled_ = false;
}

bool UiTranslator::use(Language language) {
  remove();
  if (language == Language::Japanese &&
      qtTranslation_.load(QString::fromLatin1(kQtJapaneseTranslation),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    qtInstalled_ = QCoreApplication::installTranslator(&qtTranslation_);
  const char* file = language == Language::Japanese ? kJapaneseTranslation : kEnglishTranslation;
  if (!translation_.load(QString::fromLatin1(file))) return false;
  installed_ = QCoreApplication::installTranslator(&translation_);
  return installed_;
}

}  // namespace gsod
