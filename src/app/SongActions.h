#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "app/MessageBox.h"

class QAction;
class QThread;
class QToolButton;
class QWidget;

namespace gsod {

class Editor;
class SongSession;
struct SongLoad;

// A file name asked for; empty when the dialog was cancelled. `saving`
// asks for a file to write (and whether to replace one there).
using AskSongPath =
    std::function<QString(QWidget* parent, const QString& title, const QString& filter, bool saving)>;
QString askSongPathDialog(QWidget* parent, const QString& title, const QString& filter, bool saving);

// How the song's commands ask the user; tests give their own answers.
struct SongActionsDeps {
  AskUnsaved askUnsaved = &askUnsavedBox;
  AskSongPath askPath = &askSongPathDialog;
};

// The song's file commands: open (Ctrl+Shift+O, a dropped file), save
// (Ctrl+S while a song is open), save as, close, each reached from the
// "Song" button's menu. A song's unsaved changes are asked about before
// anything drops them. The file is read off the UI thread, so a big song
// never holds the window up.
class SongActions : public QObject {
  Q_OBJECT

 public:
  SongActions(SongActionsDeps deps, SongSession& session, Editor& editor, QWidget* window);
  // Waits for a file still being read.
  ~SongActions() override;

  QAction* openAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* closeAction = nullptr;
  // Right of the tone map list; its menu holds every song command.
  QToolButton* menuButton = nullptr;

  // Asks about unsaved changes, then reads the file; the song shows once
  // it is read. Ignored while another file is being read.
  void openSong(const QString& path);
  bool opening() const { return loader_ != nullptr; }
  // Saves the open song; false when none is open or the save failed.
  bool save();
  // True when nothing unsaved is lost by dropping the song now: there is
  // nothing to lose, or the user saved it or chose to discard it.
  bool mayDropSong();
  // The session changed: which commands can run. A change while a file is
  // read is asked about again before the file's song takes its place.
  void songChanged();
  void addToMenu(QAction* action);

 private:
  QAction* addAction(const char* name, const QString& text, const char* shortcut,
                     void (SongActions::*slot)());
  void open();
  void saveFromMenu();
  void saveAs();
  void closeSong();
  void adopt(SongLoad load);
  void refresh();
  // Shows the session's error, if any; true when there was none.
  bool reported(const std::string& error);

  SongActionsDeps deps_;
  SongSession& session_;
  Editor& editor_;
  QWidget* window_;
  QThread* loader_ = nullptr;
  bool changedWhileReading_ = false;
  QString folder_;
};

}  // namespace gsod
