#pragma once
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "editor/Editor.h"
#include "settings/Settings.h"

namespace gsod {

// The right half of the row under the seed's controls: the pacing list
// (its custom item opens the custom waits, each time it is chosen), the GS
// device ID, the monitor's show/hide button and a menu of what the
// program does to the module on its own (reset at start, effect off at
// quit, reopen a port that comes back). It hands choices straight to the
// engine and keeps them in the window's settings.
class ConnectionRow : public QWidget {
  Q_OBJECT
 public:
  ConnectionRow(Editor& editor, Settings& settings, QWidget* parent);

  QComboBox* pacingList = nullptr;
  QSpinBox* deviceIdEdit = nullptr;
  QToolButton* monitorButton = nullptr;
  QToolButton* optionsButton = nullptr;
  QAction* resetOnStartAction = nullptr;
  QAction* effectOffOnQuitAction = nullptr;
  QAction* autoReconnectAction = nullptr;

  // Gives the loaded choices to the engine and shows them; call before start-up.
  void apply();

 signals:
  void monitorToggled(bool shown);
  // A choice the settings keep was made.
  void settingsChanged();

 private slots:
  void onPacingChosen(int listPosition);
  void onDeviceIdChanged(int deviceId);
  void onMonitorToggled(bool shown);

 private:
  void showSettings();
  void showPacing();
  // The custom waits in a dialog: OK chooses them, Cancel shows the
  // choice there was.
  void editCustomPacing();
  QAction* addOption(const QString& text, bool ConnectionSettings::*setting);
  // The engine takes the menu's choices.
  void applyOptions();

  Editor& editor_;
  Settings& settings_;
};

}  // namespace gsod
