#pragma once
#include <QObject>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "patch/PatchReadResult.h"

class QAction;
class QWidget;

namespace gsod {

class Editor;

// The sound's commands on keyboard shortcuts and in the row of buttons
// under the designed controls: open, save, export, paste, copy as hex,
// undo, redo, send all and the A/B switch. File dialogs are Qt's own, so
// they look and behave the same everywhere.
class SoundActions : public QObject {
  Q_OBJECT

 public:
  SoundActions(QWidget* window, Editor& editor);

  // The A/B button's caption and which of undo/redo can run.
  void refresh();

  QPushButton* openButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* exportButton = nullptr;
  QPushButton* sendAllButton = nullptr;
  QPushButton* slotButton = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;

 signals:
  // Something went onto the clipboard.
  void copied();

 private:
  QAction* addAction(const char* name, const char* shortcut, void (SoundActions::*slot)());
  QPushButton* addButton(const char* name, const QString& caption, int left, QAction* action);

  void open();
  void save();
  void exportMidi();
  void paste();
  void copyHex();
  void undo();
  void redo();
  void sendAll();
  void switchSlot();

  void apply(const PatchReadResult& read);
  // Asks for a file name to write; empty when the dialog was cancelled.
  QString askSavePath(const QString& title, const QString& filter, const QString& suffix);
  void writeFile(const QString& path, const std::vector<std::uint8_t>& bytes);

  QWidget* window_;
  Editor& editor_;
  QString folder_;
};

}  // namespace gsod
