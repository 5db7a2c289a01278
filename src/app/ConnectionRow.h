#pragma once
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "editor/Editor.h"
#include "settings/ConnectionSettings.h"
#include "settings/IniFile.h"
#include "settings/PacingSettings.h"

namespace gsod {

// The right half of the row under the seed's controls: the pacing list,
// the GS device ID and the monitor's show/hide button. It hands choices
// straight to the engine and keeps them in the settings file.
class ConnectionRow : public QWidget {
  Q_OBJECT
 public:
  ConnectionRow(Editor& editor, QWidget* parent);

  QComboBox* pacingList = nullptr;
  QSpinBox* deviceIdEdit = nullptr;
  QToolButton* monitorButton = nullptr;

  // Reads the choices and gives them to the engine; call before start-up.
  void load(const IniFile& ini);
  void save(IniFile& ini) const;
  const ConnectionSettings& settings() const { return connection_; }

 signals:
  void monitorToggled(bool shown);

 private slots:
  void onPacingChosen(int listPosition);
  void onDeviceIdChanged(int deviceId);
  void onMonitorToggled(bool shown);

 private:
  void showSettings();

  Editor& editor_;
  PacingSettings pacing_;
  ConnectionSettings connection_;
};

}  // namespace gsod
