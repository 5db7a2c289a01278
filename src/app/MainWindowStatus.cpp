#include "app/MainWindow.h"

#include <QLabel>
#include <QTimer>

#include "app/LearnIndicator.h"

// The status line: the connection's state, the learn prompt, and notes
// that stay their time over them.
namespace gsod {

namespace {

QString fromBytes(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

void MainWindow::connectionChanged() {
  // A port that went or came back is said at once, over a note: the note
  // would otherwise hide it for its whole time. The same status told
  // again (a list that changed around it) leaves the note be.
  if (editor_.connectionStatus() != statusShown_) flashTimer_->stop();
  showStatus();
}

void MainWindow::showStatus() {
  // A note stays its time; the status shows when it ends.
  if (flashTimer_->isActive()) return;
  // The connection's state comes first; what the settings file's read
  // skipped shows while it has nothing to say.
  const QString learning = learnIndicator->prompt();
  statusShown_ = editor_.connectionStatus();
  connectionStatus->setText(!learning.isEmpty()
                                ? learning
                                : fromBytes(statusShown_.empty() ? settingsFile_.skippedNote() : statusShown_));
}

void MainWindow::learningChanged() {
  learnIndicator->refresh();
  // The prompt shows at once, over a note.
  flashTimer_->stop();
  showStatus();
}

void MainWindow::statusNote(const std::string& text) { flashStatus(fromBytes(text)); }

void MainWindow::flashStatus(const QString& text) {
  connectionStatus->setText(text);
  flashTimer_->start();
}

}  // namespace gsod
