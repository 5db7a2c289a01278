#include "app/LanguageMenu.h"

#include <string>

#include "app/LanguageChoice.h"

namespace gsod {

LanguageMenu::LanguageMenu(QMenu* options, EditorSettings& settings, std::function<void(const QString&)> noted)
    : QObject(options), settings_(settings), noted_(std::move(noted)) {
  options->addSeparator();
  menu = options->addMenu(tr("Language (from the next start)"));
  menu->setObjectName(QStringLiteral("languageMenu"));
  group_ = new QActionGroup(menu);
  // Each language by its own name, the same in either language.
  japaneseAction = addChoice(QStringLiteral("日本語"), kJapaneseName);
  englishAction = addChoice(QStringLiteral("English"), kEnglishName);
  systemAction = addChoice(tr("As the system"), "");
  showChoice();
}

QAction* LanguageMenu::addChoice(const QString& text, const char* language) {
  QAction* action = menu->addAction(text);
  action->setCheckable(true);
  group_->addAction(action);
  connect(action, &QAction::triggered, this, [this, language = std::string(language)] {
    if (settings_.language == language) return;
    settings_.language = language;
    noted_(tr("The language changes at the next start"));
  });
  return action;
}

void LanguageMenu::showChoice() {
  const std::string& chosen = settings_.language;
  QAction* checked = chosen == kJapaneseName  ? japaneseAction
                     : chosen == kEnglishName ? englishAction
                                              : systemAction;
  checked->setChecked(true);
}

}  // namespace gsod
