#pragma once
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "editor/Editor.h"
#include "settings/Settings.h"

namespace gsod {

// The right half of the row under the seed's controls: the pacing list,
// the GS device ID and the monitor's show/hide button. It hands choices
// straight to the engine and keeps them in the window's settings.
class ConnectionRow : public QWidget {
  Q_OBJECT
 public:
  ConnectionRow(Editor& editor, Settings& settings, QWidget* parent);

  QComboBox* pacingList = nullptr;
  QSpinBox* deviceIdEdit = nullptr;
  QToolButton* monitorButton = nullptr;

  // Gives the loaded choices to the engine and shows them; call before start-up.
  void apply();

 signals:
  void monitorToggled(bool shown);

 private slots:
  void onPacingChosen(int listPosition);
  void onDeviceIdChanged(int deviceId);
  void onMonitorToggled(bool shown);

 private:
  void showSettings();

  Editor& editor_;
  Settings& settings_;
};

}  // namespace gsod
