#pragma once
#include <QObject>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "patch/PatchReadResult.h"

class QAction;
class QWidget;

namespace gsod {

class Editor;

// The sound's commands on keyboard shortcuts and in the row of buttons
// under the designed controls: open, save, export, paste, copy as hex,
// undo, redo, send all, the A/B switch and the copy into the other slot
// (the A/B button's context menu). File dialogs are Qt's own, so they look
// and behave the same everywhere.
class SoundActions : public QObject {
  Q_OBJECT

 public:
  SoundActions(QWidget* window, Editor& editor);

  // The A/B button's caption, the copy's direction, and which of
  // undo/redo/copy can run.
  void refresh();
  // Reads a patch file and applies it as one step, as Open does.
  void openFile(const std::filesystem::path& path);
  // The .syx file of the shown sound, as Save writes it.
  std::vector<std::uint8_t> syxFile() const;
  // Ctrl+S asks `saveFirst` first, which says whether it took the
  // shortcut (an open song is saved instead of the sound). The Save
  // button always saves the sound.
  void setSaveFirst(std::function<bool()> saveFirst) { saveFirst_ = std::move(saveFirst); }

  QPushButton* openButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* exportButton = nullptr;
  QPushButton* sendAllButton = nullptr;
  QPushButton* slotButton = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* copySlotAction = nullptr;

 signals:
  // Something went onto the clipboard.
  void copied();

 private:
  QAction* addAction(const char* name, const char* shortcut, void (SoundActions::*slot)());
  QPushButton* addButton(const char* name, const QString& caption, int left, QAction* action);

  void open();
  void saveShortcut();
  void save();
  void exportMidi();
  void paste();
  void copyHex();
  void undo();
  void redo();
  void sendAll();
  void switchSlot();
  void copySlot();

  void apply(const PatchReadResult& read);
  // Asks for a file name to write; empty when the dialog was cancelled.
  QString askSavePath(const QString& title, const QString& filter, const QString& suffix);
  void writeFile(const QString& path, const std::vector<std::uint8_t>& bytes);

  QWidget* window_;
  Editor& editor_;
  QAction* slotAction_ = nullptr;
  QString folder_;
  std::function<bool()> saveFirst_;
};

}  // namespace gsod
