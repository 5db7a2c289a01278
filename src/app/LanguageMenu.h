#pragma once
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <functional>

#include "settings/EditorSettings.h"

namespace gsod {

// The language choice in the Options menu: Japanese, English or the
// system's, kept in the settings. The window's texts are made once, so
// a choice takes effect at the next start; the menu's title and a note
// on the status line say so.
class LanguageMenu : public QObject {
  Q_OBJECT

 public:
  // `noted` shows a note on the status line.
  LanguageMenu(QMenu* options, EditorSettings& settings, std::function<void(const QString&)> noted);

  QMenu* menu = nullptr;
  QAction* japaneseAction = nullptr;
  QAction* englishAction = nullptr;
  QAction* systemAction = nullptr;

 private:
  QAction* addChoice(const QString& text, const char* language);
  // Checks the choice the settings hold.
  void showChoice();

  EditorSettings& settings_;
  std::function<void(const QString&)> noted_;
  QActionGroup* group_ = nullptr;
};

}  // namespace gsod
