#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "editor/EditorInput.h"
#include "settings/Settings.h"

namespace gsod {

// The row of the MIDI input, under the controller row: the source the
// program listens to ("none" listens to nothing), reading the effect back
// from the module (a cancel while it reads, and how far it got), and
// whether effect messages arriving there change the window, and where
// what arrives goes on to the output (thru). It hands choices straight to
// the engine and keeps them in the window's settings.
class InputRow : public QWidget {
  Q_OBJECT
 public:
  InputRow(EditorInput& input, Settings& settings, QWidget* parent);

  QComboBox* inputList = nullptr;
  QPushButton* readButton = nullptr;
  QProgressBar* readProgress = nullptr;
  QCheckBox* followBox = nullptr;
  QComboBox* thruList = nullptr;

  // Gives the loaded choices to the engine (the input opens in queue order
  // after the output) and shows them; call after start-up is queued.
  void apply();
  // The sources as the engine lists them, the chosen one selected; one
  // that is gone stays in the list, so the choice shows.
  void showInputs();
  // Whether a read-back runs and how far it got, as the engine holds it.
  void showReadBack();

 signals:
  // A choice the settings keep was made.
  void settingsChanged();

 private slots:
  void onInputChosen(int listPosition);
  void onReadClicked();

 private:
  EditorInput& input_;
  Settings& settings_;
};

}  // namespace gsod
