// The MainWindow's tone side: the selected part's program, bank, tone map
// and pan, the tone browser, and the key preview that feeds the play keys.
// The rest of the window is in MainWindow.cpp.
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "app/MainWindow.h"
#include "app/ToneBrowser.h"

namespace gsod {

namespace {

// Shows a number the engine holds, without it counting as an edit.
void showNumber(QLineEdit* edit, UpDown* upDown, int value) {
  const QSignalBlocker block(edit);
  upDown->setPosition(value);
  if (edit->text() != QString::number(value)) edit->setText(QString::number(value));
}

}  // namespace

// ---- what the engine tells the window ---------------------------------------

void MainWindow::toneChanged() {
  scheduleSave();
  ui.toneNameEdit->setText(QString::fromStdString(editor_.toneName()));
  showToneSelection();
}

void MainWindow::showToneSelection() {
  const ToneSelection& tone = editor_.tone();
  showNumber(ui.programEdit, ui.programUpDown, tone.program);
  showNumber(ui.bankEdit, ui.bankUpDown, tone.bank);
  {
    const QSignalBlocker block(ui.toneMapList);
    ui.toneMapList->setCurrentIndex(ToneSelection::listPositionOf(tone.toneMap));
  }
  {
    const QSignalBlocker block(ui.sourcePanSlider);
    ui.sourcePanSlider->setValue(tone.pan);
  }
  readouts->showSourcePan(tone.pan);
  if (effectPage) effectPage->showSourcePan(tone.pan);
}

// ---- what the user does ---------------------------------------------------------

// The up-down writes the box and applies at once; typing waits for Return.
void MainWindow::onProgramEdited() {
  if (!ui.programEdit->isModified()) editor_.setProgram(ui.programEdit->text().toInt());
}

void MainWindow::onBankEdited() {
  if (!ui.bankEdit->isModified()) editor_.setBank(ui.bankEdit->text().toInt());
}

void MainWindow::commitTyped(QLineEdit* edit, bool (Editor::*type)(std::string_view)) {
  if (!edit->isModified()) return;
  if (edit->text().isEmpty()) {
    edit->setModified(false);
    showToneSelection();
    return;
  }
  // Refused, it stays modified, so Return says why again.
  const std::string typed = edit->text().toStdString();
  if ((editor_.*type)(typed)) edit->setModified(false);
}

void MainWindow::openToneBrowser() {
  auto* browser = new ToneBrowser(editor_.tone().toneMap, this);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  connect(browser, &ToneBrowser::tonePicked, this,
          [this](int program, int bank) { editor_.selectTone(program, bank); });
  browser->open();
}

void MainWindow::onToneMapChosen(int listPosition) {
  const auto& maps = ToneSelection::kToneMapsInListOrder;
  if (listPosition >= 0 && listPosition < static_cast<int>(maps.size()))
    editor_.setToneMap(maps[static_cast<std::size_t>(listPosition)]);
}

void MainWindow::onSourcePanMoved(int pan) { editor_.setSourcePan(pan); }

// ---- play keys ------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // A shortcut's key press comes only as a ShortcutOverride: the shortcut
  // takes it, so no KeyPress follows.
  const bool keyEvent =
      type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
  if (keyEvent && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    // Only the first delivery of an event: propagation to parents passes
    // through this filter again.
    const bool first = focus ? w == focus : w == this;
    // Letters typed into a box that takes text ("L20", "Distortion") are
    // text, not notes; a release still ends a held note.
    const auto* lineEdit = qobject_cast<const QLineEdit*>(focus);
    const bool typing = lineEdit && !lineEdit->isReadOnly() && type != QEvent::KeyRelease;
    if (first && w->window() == this && !closing_ && !typing) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Ctrl and Alt make shortcuts; Shift plays as it always has.
      const bool shortcut = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
                            key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt;
      // Escape stops a learn, wherever the focus is.
      if (type == QEvent::KeyPress && key->key() == Qt::Key_Escape) editor_.input().cancelLearning();
      if (type == QEvent::KeyRelease) editor_.keyUp(key->key(), key->isAutoRepeat());
      else if (type == QEvent::KeyPress || shortcut)
        editor_.keyDown(key->key(), key->isAutoRepeat(), shortcut);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  // A key released while another window has the focus never reaches us:
  // end the notes of the keys still held.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) editor_.releaseHeldKeys();
  QWidget::changeEvent(event);
}

}  // namespace gsod
