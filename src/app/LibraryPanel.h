#pragma once
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/MessageBox.h"
#include "app/SidePanel.h"
#include "library/SoundLibrary.h"

namespace gsod {

class Editor;
class SoundActions;

// Where the library lives and how the panel asks the user; tests give
// their own folder and answers.
struct LibraryPanelDeps {
  std::filesystem::path folder;
  AskYesNo askYesNo = &askYesNoBox;
  AskText askText = &askTextDialog;
};

// The library of sounds beside the window's controls: its names, newest
// first, a filter, and add (the shown sound, as Save writes it), rename
// and delete. Activating a name opens that file the way File > Open does.
// Shown by its toggle (a button and Ctrl+L), which widens the window to
// make room and gives the room back when hidden.
class LibraryPanel : public SidePanel {
  Q_OBJECT
 public:
  LibraryPanel(LibraryPanelDeps deps, Editor& editor, SoundActions& actions, QWidget* window);

  QAction* toggleAction = nullptr;
  QToolButton* toggleButton = nullptr;
  QLineEdit* filterEdit = nullptr;
  QListWidget* entryList = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* renameButton = nullptr;
  QPushButton* deleteButton = nullptr;

  const SoundLibrary& library() const { return library_; }
  // The toggle button goes right of `rowEnd`, on its line.
  void placeToggleAfter(const QWidget& rowEnd);
  // Lists the folder again, keeping the selected name.
  void refresh();

 private slots:
  void onToggled(bool shown);
  void onFilterChanged();
  void onActivated(QListWidgetItem* item);
  void onAddClicked();
  void onRenameClicked();
  void onDeleteClicked();
  void updateButtons();

 private:
  // The name asked for, trimmed; empty when cancelled. A name `problem`
  // refuses stays in the box with the reason.
  QString askName(const QString& title, const QString& suggested,
                  const std::function<std::string(const std::string&)>& problem);
  QString selectedName() const;
  void select(const QString& name);
  // Shows the library's error, if any; true when there was none.
  bool reported(const std::string& error);

  LibraryPanelDeps deps_;
  SoundLibrary library_;
  Editor& editor_;
  SoundActions& actions_;
};

}  // namespace gsod
