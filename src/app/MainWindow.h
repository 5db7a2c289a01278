#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ConnectionRow.h"
#include "app/ControllerRow.h"
#include "app/EffectPage.h"
#include "app/SignalFlowStrip.h"
#include "app/EffectTypeList.h"
#include "app/InputRow.h"
#include "app/LanguageMenu.h"
#include "app/LearnIndicator.h"
#include "app/LibraryPanel.h"
#include "app/MainWindowUi.h"
#include "app/MonitorPanel.h"
#include "app/PartRow.h"
#include "app/SongActions.h"
#include "app/SongPanel.h"
#include "app/SoundActions.h"
#include "app/ValueReadouts.h"
#include "editor/Editor.h"
#include "editor/EditorObserver.h"
#include "editor/SongSession.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QTimer;

namespace gsod {

struct MainWindowDeps {
  Editor* editor = nullptr;
  // Shows a modal message; `closed` must be called once it is dismissed.
  std::function<void(QWidget* parent, const QString& text, std::function<void()> closed)>
      showMessage;
  // Closes every message box still open (each runs its `closed`).
  std::function<void()> dismissMessages;
  // Where the settings live; empty keeps them in memory only.
  std::filesystem::path settingsPath;
  // A port named on the command line, chosen at start instead of the
  // saved one.
  std::optional<std::string> deviceOverride;
  // An input named on the command line, listened to instead of the saved one.
  std::optional<std::string> inputOverride;
  // A language named on the command line ("ja", "en"): kept in the
  // settings from then on, until changed there.
  std::optional<std::string> languageOverride;
  // Called with the settings file's language ("" when it names none)
  // before any control is made, to put the texts into a language.
  std::function<void(const std::string& savedLanguage)> chooseLanguage;
  // Runs once the shutdown sequence has gone out (ends the program).
  std::function<void()> onShutdownDone;
  // The sound library's folder and the questions its panel asks.
  LibraryPanelDeps library;
  // The questions the song's commands ask.
  SongActionsDeps song;
};

// The editor's one window: a view of the editor engine. It builds the
// controls, forwards what the user does to the engine and shows the
// engine's state; it sends no MIDI itself.
class MainWindow : public QWidget, private EditorObserver, private SongSessionObserver {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowDeps deps, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowUi ui;
  // Under the seed's controls: the right half of the new row, and below it
  // the MIDI monitor.
  ConnectionRow* connectionRow = nullptr;
  // The part selector with the parts that have the effect, and the
  // effect's controller settings.
  PartRow* partRow = nullptr;
  ControllerRow* controllerRow = nullptr;
  // Under them: the MIDI input.
  InputRow* inputRow = nullptr;
  // Beside the part row: the effect type. A type other than the designed
  // page's shows on a page built from its description instead.
  EffectTypeList* typeList = nullptr;
  // Beside the tone name: the tone names of the map to pick from (Ctrl+T).
  QPushButton* toneBrowserButton = nullptr;
  EffectPage* effectPage = nullptr;
  // The designed page's signal flow, under its boxes.
  SignalFlowStrip* designedFlow = nullptr;
  MonitorPanel* monitorPanel = nullptr;
  // Says when the chosen port has gone or come back.
  QLabel* connectionStatus = nullptr;
  // Built after the designed controls, beside them.
  std::unique_ptr<ValueReadouts> readouts;
  SoundActions* soundActions = nullptr;
  // Right of everything, shown on demand.
  LibraryPanel* libraryPanel = nullptr;
  // The slider waiting for its knob, and the status line's prompt then.
  LearnIndicator* learnIndicator = nullptr;
  // In the Options menu.
  LanguageMenu* languageMenu = nullptr;
  // The song's commands, and its effect points right of the library.
  SongActions* songActions = nullptr;
  SongPanel* songPanel = nullptr;

  Editor& editor() { return editor_; }
  SongSession& songSession() { return songSession_; }
  const Settings& settings() const { return settings_; }
  bool closing() const { return closing_; }
  // Closes the window for a terminal signal or a logout: nobody is there
  // to answer message boxes, so open ones are dismissed and later ones go
  // to standard error instead, and the shutdown sequence cannot stall.
  void closeUnattended();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onDeviceChosen(int listPosition);
  void onProgramEdited();
  void onBankEdited();
  void onToneMapChosen(int listPosition);
  void onSourcePanMoved(int pan);
  void onAssignToggled(bool on);
  void onMuseClicked();
  void openToneBrowser();

 private:
  void showMessage(const std::string& text) override;
  void toneChanged() override;
  void soundChanged() override;
  void devicesChanged() override;
  void connectionChanged() override;
  void statusNote(const std::string& text) override;
  void readBackChanged() override;
  void learnedControllersChanged() override;
  void learningChanged() override;
  void shutDownDone() override;
  void songChanged() override;

  void makeSongControls();
  // The type shown, and the open song's name with a mark while it has
  // unsaved changes.
  void showTitle();
  void connectHandlers();
  // A short note on the status line ("Copied"), then the connection's
  // status again; a newer note replaces it and starts its time again.
  void flashStatus(const QString& text);
  // The status line as the connection, the learn prompt or the settings
  // file's read have it, unless a note still holds it.
  void showStatus();
  // A number typed into the program or bank box, applied when in range;
  // a refused one stays for correction (the status line says why), an
  // emptied box shows the value again.
  void commitTyped(QLineEdit* edit, bool (Editor::*type)(std::string_view));
  // The designed page for its type, a built one for any other.
  void showEffectPage();
  // Program, bank, tone map and pan of the selected part, as the engine holds them.
  void showToneSelection();
  std::string loadSettings();
  void startUp(const std::string& loadError);
  void shutDown();
  void applySavedGeometry(WindowGeometry geometry);
  // The place and size the settings keep.
  WindowGeometry savedGeometry() const;
  // What the settings keep of the engine, with the window at `geometry`.
  void collectSettings(WindowGeometry geometry);
  std::string saveSettings(WindowGeometry geometry);
  // The outcome of a write of the settings file, on the writer's thread.
  void settingsWritten(const std::string& error);
  // Something the settings keep changed: saved a few seconds later, with
  // whatever else changes meanwhile, so a crash loses no more.
  void scheduleSave();
  void saveChanges();

  MainWindowDeps deps_;
  Editor& editor_;
  SongSession songSession_;
  SettingsFile settingsFile_;
  Settings settings_;
  // Made once start-up has restored the settings, which is no change.
  QTimer* saveTimer_ = nullptr;
  bool closing_ = false;
  bool unattended_ = false;
  // Ends the note on the status line.
  QTimer* flashTimer_ = nullptr;
  // The connection's status as the line last showed it.
  std::string statusShown_;
};

}  // namespace gsod
