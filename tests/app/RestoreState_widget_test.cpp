// What the window had at quit comes back at the next start: the selected
// part, whether the library and the monitor are shown, and a language
// named on the command line, which stays until the Options menu changes it.
#include <gtest/gtest.h>

#include <QMenu>
#include <string>

#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

struct RestoreState : test::MainWindowFixture {
  // Quits and starts again on the same settings file.
  void restart() {
    window->close();
    run();
    window.reset();
    createAndSettle();
  }
};

TEST_F(RestoreState, PartAndPanelsComeBack) {
  const struct {
    int part;
    bool library;
    bool monitor;
  } cases[] = {{5, true, false}, {16, false, true}, {1, false, false}, {1, false, true}};
  createAndSettle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    editor.selectPart(GsPart(c.part));
    window->libraryPanel->toggleAction->setChecked(c.library);
    window->connectionRow->monitorButton->setChecked(c.monitor);
    restart();
    window->show();
    EXPECT_EQ(editor.selectedPart().number(), c.part);
    EXPECT_EQ(window->partRow->partEdit->value(), c.part);
    EXPECT_EQ(window->libraryPanel->isVisible(), c.library);
    EXPECT_EQ(window->libraryPanel->toggleButton->isChecked(), c.library);
    EXPECT_EQ(window->monitorPanel->isVisible(), c.monitor);
  }
  EXPECT_EQ(window->settings().editor.window.width, 820) << "the library's room is not the user's";
}

// A file from before these were kept starts as a first run did.
TEST_F(RestoreState, AnOlderFileStartsWithPartOneAndTheMonitorOnly) {
  test::writeFile(iniPath(), "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
                             "[tone]\r\nselected=17\r\n");
  createAndSettle();
  window->show();
  EXPECT_EQ(editor.selectedPart().number(), 1) << "out of range";
  EXPECT_FALSE(window->libraryPanel->isVisible());
  EXPECT_TRUE(window->monitorPanel->isVisible());
}

// --lang is kept; the Options menu's choice is kept for the next start,
// which the menu and the status line say.
TEST_F(RestoreState, TheLanguageNamedIsKeptUntilChanged) {
  std::vector<std::string> chosen;
  chooseLanguage = [&chosen](const std::string& language) { chosen.push_back(language); };
  languageOverride = "en";
  createAndSettle();
  languageOverride.reset();
  restart();
  EXPECT_EQ(chosen, (std::vector<std::string>{"en", "en"})) << "the second start without --lang";
  LanguageMenu* menu = window->languageMenu;
  EXPECT_TRUE(menu->englishAction->isChecked());
  EXPECT_TRUE(menu->menu->title().contains(QStringLiteral("next start")));

  menu->japaneseAction->trigger();
  EXPECT_EQ(window->connectionStatus->text(), QStringLiteral("The language changes at the next start"));
  EXPECT_EQ(window->libraryPanel->toggleAction->text(), QStringLiteral("Library")) << "not before then";
  restart();
  EXPECT_EQ(chosen.back(), "ja");
  EXPECT_TRUE(window->languageMenu->japaneseAction->isChecked());

  window->languageMenu->systemAction->trigger();
  restart();
  EXPECT_EQ(chosen.back(), "") << "the system's again";
  EXPECT_NE(test::readFile(iniPath()).find("lang=\r\n"), std::string::npos);
}

}  // namespace
}  // namespace gsod
