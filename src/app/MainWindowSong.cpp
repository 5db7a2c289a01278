// The MainWindow's song: the effect points panel, the song's commands,
// the title naming the song, a MIDI file dropped on the window. The rest
// is in MainWindow.cpp.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "app/MainWindow.h"

namespace gsod {

namespace {

// The one local MIDI file dropped; empty for anything else.
QString droppedSong(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
  const QString path = data->urls().front().toLocalFile();
  static const QStringList kSuffixes{QStringLiteral("mid"), QStringLiteral("midi"), QStringLiteral("rmi")};
  return kSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void MainWindow::makeSongControls() {
  songPanel = new SongPanel(songSession_, *libraryPanel, this);
  songActions->addToMenu(songPanel->newPointAction);
  songActions->addToMenu(songPanel->deletePointAction);
  connect(songPanel->saveButton, &QPushButton::clicked, songActions->saveAction, &QAction::trigger);
  // The points go right of the library whenever that comes or goes.
  connect(libraryPanel->toggleAction, &QAction::toggled, songPanel, &SongPanel::place);
  soundActions->setSaveFirst([this] {
    if (!songSession_.isOpen()) return false;
    songActions->save();
    return true;
  });
  songSession_.setObserver(this);
  setAcceptDrops(true);
}

void MainWindow::songChanged() {
  songPanel->showSong();
  songActions->songChanged();
  showTitle();
}

void MainWindow::showTitle() {
  const QString type = QString::fromStdString(editor_.effectType().name);
  if (!songSession_.isOpen()) {
    setWindowTitle(type);
    setWindowModified(false);
    return;
  }
  // "[*]" is where Qt puts the mark while the window is modified.
  setWindowTitle(tr("%1[*] - %2").arg(QString::fromStdString(songSession_.songName()), type));
  setWindowModified(songSession_.isModified());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedSong(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = droppedSong(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // After the drop ends: opening may ask about unsaved changes first.
  QMetaObject::invokeMethod(songActions, [actions = songActions, path] { actions->openSong(path); },
                            Qt::QueuedConnection);
}

}  // namespace gsod
