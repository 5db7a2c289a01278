#include "app/SoundActions.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <QWidget>

#include "editor/Editor.h"
#include "patch/MuseTextReader.h"
#include "patch/PatchFile.h"
#include "patch/PatchMessages.h"
#include "patch/SmfWriter.h"

namespace gsod {

namespace {

// The row under the designed controls; its left half is for these buttons.
constexpr int kRowTop = 400;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 25;
constexpr int kFirstButtonLeft = 8;
constexpr int kButtonSpacing = 80;

QString fromBytes(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

SoundActions::SoundActions(QWidget* window, Editor& editor)
    : QObject(window), window_(window), editor_(editor) {
  QAction* openAction = addAction("OpenAction", "Ctrl+O", &SoundActions::open);
  addAction("SaveAction", "Ctrl+S", &SoundActions::saveShortcut);
  QAction* exportAction = addAction("ExportAction", "Ctrl+E", &SoundActions::exportMidi);
  addAction("PasteAction", "Ctrl+V", &SoundActions::paste);
  addAction("CopyHexAction", "Ctrl+Shift+C", &SoundActions::copyHex);
  undoAction = addAction("UndoAction", "Ctrl+Z", &SoundActions::undo);
  redoAction = addAction("RedoAction", "Ctrl+Shift+Z", &SoundActions::redo);
  QAction* sendAllAction = addAction("SendAllAction", "Ctrl+R", &SoundActions::sendAll);
  slotAction_ = addAction("SlotAction", "Ctrl+B", &SoundActions::switchSlot);
  copySlotAction = addAction("CopySlotAction", "Ctrl+Shift+B", &SoundActions::copySlot);

  int left = kFirstButtonLeft;
  openButton = addButton("OpenButton", tr("Open..."), left, openAction);
  saveButton = addButton("SaveButton", tr("Save..."), left += kButtonSpacing, nullptr);
  connect(saveButton, &QPushButton::clicked, this, &SoundActions::save);
  exportButton = addButton("ExportButton", tr("Export..."), left += kButtonSpacing, exportAction);
  sendAllButton = addButton("SendAllButton", tr("Send All"), left += kButtonSpacing, sendAllAction);
  slotButton = addButton("SlotButton", QString(), left += kButtonSpacing, slotAction_);
  // The row has no room for another button: the copy is on this one's menu.
  slotButton->setContextMenuPolicy(Qt::ActionsContextMenu);
  slotButton->addAction(copySlotAction);
  refresh();
}

QAction* SoundActions::addAction(const char* name, const char* shortcut,
                                 void (SoundActions::*slot)()) {
  auto* action = new QAction(window_);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, slot);
  window_->addAction(action);
  return action;
}

QPushButton* SoundActions::addButton(const char* name, const QString& caption, int left,
                                     QAction* action) {
  auto* button = new QPushButton(caption, window_);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  // Off the Tab walk, like the effect toggle: the designed order stays.
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, kRowTop, kButtonWidth, kButtonHeight);
  if (action) connect(button, &QPushButton::clicked, action, &QAction::trigger);
  return button;
}

void SoundActions::refresh() {
  const bool b = editor_.slotBActive();
  slotButton->setText(b ? tr("A/B: B") : tr("A/B: A"));
  copySlotAction->setText(b ? tr("Copy B to A") : tr("Copy A to B"));
  copySlotAction->setEnabled(editor_.otherSlot() != editor_.sound());
  QStringList tip{tr("Switch between the sounds A and B (%1)")
                      .arg(slotAction_->shortcut().toString(QKeySequence::NativeText))};
  // Until then B is A's sound, so the first switch changes nothing.
  if (!editor_.otherSlotUsed()) tip << tr("B was never used: the first switch copies A into B");
  tip << tr("Right-click: %1 (%2)")
             .arg(copySlotAction->text(), copySlotAction->shortcut().toString(QKeySequence::NativeText));
  slotButton->setToolTip(tip.join(QLatin1Char('\n')));
  undoAction->setEnabled(editor_.history().canUndo());
  redoAction->setEnabled(editor_.history().canRedo());
}

void SoundActions::open() {
  const QString path = QFileDialog::getOpenFileName(
      window_, tr("Open sound"), folder_,
      tr("Patch files (*.syx *.mid *.midi *.txt);;All files (*)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  folder_ = QFileInfo(path).absolutePath();
  openFile(path.toStdString());
}

void SoundActions::openFile(const std::filesystem::path& path) { apply(openPatchFile(path)); }

void SoundActions::paste() {
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  PatchReadResult read = readMuseText(text);
  if (!read.ok())
    read.error().problem = tr("Pasted text: %1").arg(fromBytes(read.error().problem)).toStdString();
  apply(read);
}

void SoundActions::apply(const PatchReadResult& read) {
  if (!read.ok()) {
    editor_.report(read.error().message());
    return;
  }
  editor_.applyPatch(read.content());
}

QString SoundActions::askSavePath(const QString& title, const QString& filter,
                                  const QString& suffix) {
  QFileDialog dialog(window_, title, folder_, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().front();
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

void SoundActions::saveShortcut() {
  if (!saveFirst_ || !saveFirst_()) save();
}

void SoundActions::save() {
  const QString path = askSavePath(tr("Save sound"), tr("SysEx files (*.syx)"), QStringLiteral("syx"));
  if (!path.isEmpty()) writeFile(path, syxFile());
}

std::vector<std::uint8_t> SoundActions::syxFile() const {
  return syxBytes(editor_.sound(), editor_.moduleDeviceId(), editor_.catalog());
}

void SoundActions::exportMidi() {
  const QString path = askSavePath(tr("Export MIDI file"), tr("Standard MIDI files (*.mid)"),
                                   QStringLiteral("mid"));
  if (!path.isEmpty()) writeFile(path, smfBytes(editor_.sound(), editor_.moduleDeviceId(), editor_.catalog()));
}

// A temporary file renamed over the old one: a failure at any point
// leaves the old file as it was. Unbuffered, because a buffered QSaveFile
// of Qt 6.4 flushes inside commit(), ignores a full disk there and renames
// an empty file over the old one.
void SoundActions::writeFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(reinterpret_cast<const char*>(bytes.data()), size) == size &&
                       file.commit();
  if (written) return;
  editor_.report(tr("Cannot save \"%1\": %2. A file already there is unchanged.")
                     .arg(path, file.errorString())
                     .toStdString());
}

void SoundActions::copyHex() {
  QGuiApplication::clipboard()->setText(fromBytes(hexText(editor_.sound(), editor_.moduleDeviceId(), editor_.catalog())));
  emit copied();
}

void SoundActions::undo() { editor_.undo(); }

void SoundActions::redo() { editor_.redo(); }

void SoundActions::sendAll() { editor_.sendAll(); }

void SoundActions::switchSlot() { editor_.switchSlot(); }

void SoundActions::copySlot() { editor_.copySlotToOther(); }

}  // namespace gsod
