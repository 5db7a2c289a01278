// The MainWindow's start-up and shutdown: the saved place, the settings
// read, saved after changes and at quit. The rest is in MainWindow.cpp.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "app/MainWindow.h"

namespace gsod {

namespace {
// How long the save at quit waits for the disk: far beyond a slow sync,
// short enough that a hung disk does not keep the program from ending.
constexpr auto kQuitSaveWithin = std::chrono::seconds(3);
}  // namespace

// ---- start-up and shutdown ------------------------------------------------

std::string MainWindow::loadSettings() { return settingsFile_.load(settings_); }

void MainWindow::startUp(const std::string& loadError) {
  applySavedGeometry(settings_.editor.window);
  editor_.startUp(settings_.editor, loadError, deps_.deviceOverride, settings_.session);
  // The restored tone and its name from the first frame.
  toneChanged();
  // What the settings file's read skipped, from the first frame too.
  connectionChanged();
}

void MainWindow::applySavedGeometry(WindowGeometry g) {
  // A window wholly outside every screen (a monitor since unplugged)
  // could never be reached again: fall back to the default place.
  const QRect wanted(g.left, g.top, std::max(g.width, 1), std::max(g.height, 1));
  bool visible = false;
  for (const QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(wanted)) visible = true;
  if (!visible && !QGuiApplication::screens().isEmpty()) g = WindowGeometry{};
  resize(g.width, g.height);
  move(g.left, g.top);
}

void MainWindow::closeUnattended() {
  unattended_ = true;
  if (deps_.dismissMessages) deps_.dismissMessages();
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Nobody answers a question while the window closes unattended.
  if (!closing_ && !unattended_ && !songActions->mayDropSong()) {
    event->ignore();
    return;
  }
  event->accept();
  shutDown();
}

void MainWindow::shutDown() {
  if (closing_) return;
  closing_ = true;
  // The shutdown's own save below takes whatever is still pending.
  saveTimer_->stop();
  const WindowGeometry geometry = savedGeometry();
  editor_.shutDown([this, geometry] { return saveSettings(geometry); });
}

WindowGeometry MainWindow::savedGeometry() const {
  // The room the panels took is theirs, not the user's.
  return {height(), width() - libraryPanel->windowGrowth() - songPanel->windowGrowth(), y(), x()};
}

void MainWindow::collectSettings(WindowGeometry geometry) {
  settings_.editor.window = geometry;
  editor_.storeSettings(settings_.editor);
  editor_.storeSession(settings_.session);
  settings_.learn.bindings = editor_.input().learnedControllers();
}

std::string MainWindow::saveSettings(WindowGeometry geometry) {
  collectSettings(geometry);
  return settingsFile_.save(settings_, kQuitSaveWithin);
}

void MainWindow::scheduleSave() {
  // Not pushed back by further changes: a long drag is saved as it goes.
  if (saveTimer_ && !closing_ && !saveTimer_->isActive()) saveTimer_->start();
}

void MainWindow::saveChanges() {
  if (closing_) return;
  collectSettings(savedGeometry());
  settingsFile_.saveIfChanged(settings_);
}

void MainWindow::settingsWritten(const std::string& error) {
  if (error.empty()) return;
  // Told on the writer's thread; shown on ours. No box: it would come
  // again with every change. The shutdown's save reports a failure that
  // lasts.
  QMetaObject::invokeMethod(this, [this, note = QString::fromStdString(error)] { flashStatus(note); },
                            Qt::QueuedConnection);
}

}  // namespace gsod
