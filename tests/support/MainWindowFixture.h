#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <filesystem>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MainWindow.h"
#include "support/EditorFixture.h"
#include "support/TestFiles.h"

namespace gsod::test {

// The main window over the engine fixture. Its message boxes land in the
// same record as the engine's messages; its settings file lives in a
// fresh temp directory.
struct MainWindowFixture : EditorFixture {
  std::filesystem::path dir = makeTempDir("gsod-window");
  std::unique_ptr<MainWindow> window;
  // Given the settings file's language before the controls are made;
  // unset, no translation is installed and the texts are the source's.
  std::function<void(const std::string& savedLanguage)> chooseLanguage;
  // As --lang would give it.
  std::optional<std::string> languageOverride;
  // The library's folder (made by the program on first use), every
  // question and name prompt it asked, in order, and the user's answers:
  // yes or no, and the names typed, first first (nothing: cancelled).
  std::filesystem::path libraryFolder = dir / "library";
  std::vector<std::string> questions;
  std::vector<std::string> namePrompts;
  bool answerYes = true;
  std::deque<std::optional<std::string>> typedNames;
  // Why names typed were refused, the box staying open.
  std::vector<std::string> nameProblems;
  // The song's questions about unsaved changes, in order, and the answer
  // to each; the file names its dialogs were answered with, first first
  // (an empty one: cancelled).
  std::vector<std::string> songQuestions;
  UnsavedAnswer unsavedAnswer = UnsavedAnswer::Cancel;
  std::deque<QString> songPaths;

  ~MainWindowFixture() override {
    window.reset();
    removeTempDir(dir);
  }

  std::filesystem::path iniPath() const { return dir / "gs-od-editor.ini"; }

  void create() {
    MainWindowDeps deps;
    deps.editor = &editor;
    deps.showMessage = [this](QWidget*, const QString& text, std::function<void()> closed) {
      messages.push_back(text.toStdString());
      openBoxes.push_back(std::move(closed));
    };
    deps.dismissMessages = [this] {
      while (!openBoxes.empty()) closeBox();
    };
    deps.settingsPath = iniPath();
    deps.onShutdownDone = [this] { shutdownDone = true; };
    deps.chooseLanguage = chooseLanguage;
    deps.languageOverride = languageOverride;
    deps.library.folder = libraryFolder;
    deps.library.askYesNo = [this](QWidget*, const QString& question) {
      questions.push_back(question.toStdString());
      return answerYes;
    };
    // Like the dialog: a refused name stays, and the next typed name is
    // its correction.
    deps.library.askText = [this](QWidget*, const QString& title, const QString&, const QString& suggested,
                                  const TextProblem& problem) -> std::optional<QString> {
      namePrompts.push_back(title.toStdString() + ": " + suggested.toStdString());
      for (;;) {
        EXPECT_FALSE(typedNames.empty()) << "a name asked for that the test did not give";
        if (typedNames.empty()) return std::nullopt;
        const std::optional<std::string> typed = typedNames.front();
        typedNames.pop_front();
        if (!typed) return std::nullopt;
        const QString text = QString::fromStdString(*typed);
        const QString why = problem(text);
        if (why.isEmpty()) return text;
        nameProblems.push_back(why.toStdString());
      }
    };
    deps.song.askUnsaved = [this](QWidget*, const QString& question) {
      songQuestions.push_back(question.toStdString());
      return unsavedAnswer;
    };
    deps.song.askPath = [this](QWidget*, const QString& title, const QString&, bool) {
      EXPECT_FALSE(songPaths.empty()) << "a file asked for that the test did not give: " << title.toStdString();
      if (songPaths.empty()) return QString();
      const QString path = songPaths.front();
      songPaths.pop_front();
      return path;
    };
    window = std::make_unique<MainWindow>(std::move(deps));
  }

  // Start-up to its end, then forget what it sent.
  void createAndSettle() {
    create();
    settle();
  }
};

}  // namespace gsod::test
