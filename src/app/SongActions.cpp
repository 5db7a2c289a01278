#include "app/SongActions.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/DrawnIcon.h"
#include "editor/Editor.h"
#include "editor/SongSession.h"

namespace gsod {

namespace {

// Right of the tone map list (496,16) 273x20, at the window's right edge.
constexpr QRect kMenuButtonPlace{776, 16, 36, 20};

QIcon noteIcon(const QPalette& palette) {
  return drawnIcon([ink = palette.color(QPalette::WindowText)](QPainter& painter) {
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(3.0, 10.5, 5.0, 3.8));
    painter.drawLine(QPointF(7.9, 12.0), QPointF(7.9, 2.0));
    painter.drawLine(QPointF(7.9, 2.0), QPointF(12.5, 5.5));
  });
}

}  // namespace

QString askSongPathDialog(QWidget* parent, const QString& title, const QString& filter, bool saving) {
  QFileDialog dialog(parent, title, QString(), filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (saving) dialog.setDefaultSuffix(QStringLiteral("mid"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

SongActions::SongActions(SongActionsDeps deps, SongSession& session, Editor& editor, QWidget* window)
    : QObject(window), deps_(std::move(deps)), session_(session), editor_(editor), window_(window) {
  openAction = addAction("OpenSongAction", tr("Open song..."), "Ctrl+Shift+O", &SongActions::open);
  // No shortcut of its own: Ctrl+S is the sound's Save, which saves the
  // song instead while one is open (SoundActions asks save() first).
  saveAction = addAction("SaveSongAction", tr("Save song"), nullptr, &SongActions::saveFromMenu);
  saveAsAction = addAction("SaveSongAsAction", tr("Save song as..."), nullptr, &SongActions::saveAs);
  closeAction = addAction("CloseSongAction", tr("Close song"), nullptr, &SongActions::closeSong);

  menuButton = new QToolButton(window);
  menuButton->setObjectName(QStringLiteral("songButton"));
  menuButton->setIcon(noteIcon(window->palette()));
  menuButton->setAccessibleName(tr("Song"));
  menuButton->setToolTip(tr("Song: the effect points of a MIDI file (%1); Ctrl+S saves an open song")
                             .arg(openAction->shortcut().toString(QKeySequence::NativeText)));
  menuButton->setFocusPolicy(Qt::NoFocus);
  menuButton->setPopupMode(QToolButton::InstantPopup);
  menuButton->setGeometry(kMenuButtonPlace);
  auto* menu = new QMenu(menuButton);
  menu->setObjectName(QStringLiteral("songMenu"));
  menu->addActions({openAction, saveAction, saveAsAction, closeAction});
  menu->addSeparator();
  menuButton->setMenu(menu);
  refresh();
}

SongActions::~SongActions() {
  if (!loader_) return;
  loader_->wait();
  delete loader_;
}

QAction* SongActions::addAction(const char* name, const QString& text, const char* shortcut,
                                void (SongActions::*slot)()) {
  auto* action = new QAction(text, window_);
  action->setObjectName(QString::fromLatin1(name));
  if (shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, slot);
  window_->addAction(action);
  return action;
}

void SongActions::addToMenu(QAction* action) { menuButton->menu()->addAction(action); }

void SongActions::songChanged() {
  if (opening()) changedWhileReading_ = true;
  refresh();
}

void SongActions::refresh() {
  const bool open = session_.isOpen();
  openAction->setEnabled(!opening());
  saveAction->setEnabled(open);
  saveAsAction->setEnabled(open);
  closeAction->setEnabled(open);
}

void SongActions::open() {
  const QString path = deps_.askPath(window_, tr("Open song"),
                                     tr("Standard MIDI files (*.mid *.midi *.rmi);;All files (*)"), false);
  if (!path.isEmpty()) openSong(path);
}

void SongActions::openSong(const QString& path) {
  if (opening() || !mayDropSong()) return;
  editor_.note(tr("Opening %1...").arg(QFileInfo(path).fileName()).toStdString());
  // Read on a thread of its own; only the finished song is taken here.
  auto load = std::make_shared<std::optional<SongLoad>>();
  const std::string file = path.toStdString();
  changedWhileReading_ = false;
  loader_ = QThread::create([load, file] { load->emplace(SongSession::load(file)); });
  connect(loader_, &QThread::finished, this, [this, load] {
    loader_->deleteLater();
    loader_ = nullptr;
    refresh();
    adopt(std::move(**load));
  });
  loader_->start();
  refresh();
}

void SongActions::adopt(SongLoad load) {
  // Changes made while the file was read are asked about too.
  if (load.ok() && changedWhileReading_ && !mayDropSong()) return;
  reported(session_.adopt(std::move(load)).error);
}

bool SongActions::save() {
  if (!session_.isOpen()) return false;
  return reported(session_.save().error);
}

void SongActions::saveFromMenu() { save(); }

void SongActions::saveAs() {
  if (!session_.isOpen()) return;
  const QString path = deps_.askPath(window_, tr("Save song as"), tr("Standard MIDI files (*.mid *.midi)"), true);
  if (!path.isEmpty()) reported(session_.saveAs(path.toStdString()).error);
}

void SongActions::closeSong() {
  if (mayDropSong()) session_.close();
}

bool SongActions::mayDropSong() {
  if (!session_.isModified()) return true;
  const QString question =
      tr("The song \"%1\" has unsaved changes. Save them first?").arg(QString::fromStdString(session_.songName()));
  switch (deps_.askUnsaved(window_, question)) {
    case UnsavedAnswer::Save:
      return save();
    case UnsavedAnswer::Discard:
      return true;
    case UnsavedAnswer::Cancel:
      break;
  }
  return false;
}

bool SongActions::reported(const std::string& error) {
  if (error.empty()) return true;
  editor_.report(error);
  return false;
}

}  // namespace gsod
