#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Form1Ui.h"
#include "settings/IniFile.h"
#include "app/ProgramState.h"
#include "keyboard/PlayKeys.h"
#include "midi/MidiOutService.h"
#include "midi/MidiPort.h"
#include "midi/SendQueue.h"

class QKeyEvent;

namespace gsod {

struct MainWindowDeps {
  MidiOutService* service = nullptr;
  SendQueue* queue = nullptr;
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
  // Runs once the shutdown sequence has gone out (ends the program).
  std::function<void()> onShutdownDone;
};

// The editor's one window. Handlers keep the names of the original
// design; every MIDI send and wait goes through the send queue.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowDeps deps, QWidget* parent = nullptr);
  ~MainWindow() override;

  Form1Ui ui;
  ProgramState state;
  IniFile SettingsFile;

  bool closing() const { return closing_; }
  // Closes the window for a terminal signal or a logout: nobody is there
  // to answer message boxes, so open ones are dismissed and later ones go
  // to standard error instead, and the shutdown sequence cannot stall.
  void closeUnattended();

 public slots:
  void FormCreate();
  void FormClose();
  void FormKeyDown(QKeyEvent* event);
  void FormKeyUp(QKeyEvent* event);
  void Edit2Change();
  void Edit3Change();
  void ComboBox1Change(int index);
  void SpeedButton1Click(bool down);
  void ScrollBar1Change() { effectChanged(0); }
  void ScrollBar2Change() { effectChanged(1); }
  void ScrollBar3Change() { effectChanged(2); }
  void ScrollBar4Change() { effectChanged(3); }
  void ScrollBar5Change() { effectChanged(4); }
  void ScrollBar6Change() { effectChanged(5); }
  void ScrollBar7Change() { effectChanged(6); }
  void ScrollBar8Change() { effectChanged(7); }
  void ScrollBar9Change() { effectChanged(8); }
  void ScrollBar10Change() { effectChanged(9); }
  void ScrollBar11Change() { effectChanged(10); }
  void ScrollBar12Change() { effectChanged(11); }
  void ScrollBar13Change() { effectChanged(12); }
  void ScrollBar14Change() { effectChanged(13); }
  void ScrollBar15Change() { effectChanged(14); }
  void ScrollBar16Change() { effectChanged(15); }
  void ScrollBar17Change();
  void ComboBox2Change(int index);
  void Button1Click();

  void SendToneSelection();
  void SendNoteOff();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectHandlers();
  void effectChanged(int index);
  void applySavedGeometry();
  void runPlayActions(const std::vector<PlayKeyAction>& actions);
  void writeSettings(int height, int width, int top, int left);

  MainWindowDeps deps_;
  // The device list's entries as the service named them: the settings
  // keep these bytes, which need not be UTF-8 like the list's texts.
  std::vector<std::string> deviceNames_;
  MidiPort port_;
  PlayKeys playKeys_;
  bool closing_ = false;
  bool unattended_ = false;
};

}  // namespace gsod
