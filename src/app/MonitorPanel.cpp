#include "app/MonitorPanel.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/MessageBox.h"

namespace gsod {

namespace {

// Fixed places, as everywhere in the window: the buttons in a row, the
// list under them filling the rest.
constexpr int kButtonHeight = 22;
constexpr int kButtonWidth = 70;
constexpr int kSaveButtonWidth = 110;
constexpr int kButtonGap = 6;
constexpr int kListTop = kButtonHeight + 4;

QString fromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

MonitorPanel::MonitorPanel(WireMonitor& monitor, QWidget* parent)
    : QWidget(parent), monitor_(monitor), model_(monitor.log()) {
  setObjectName(QStringLiteral("monitorPanel"));
  lineView = new QListView(this);
  lineView->setObjectName(QStringLiteral("monitorLines"));
  lineView->setModel(&model_);
  // Every row one text line: the view lays out by arithmetic, not per row.
  lineView->setUniformItemSizes(true);
  lineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lineView->setSelectionMode(QAbstractItemView::NoSelection);
  lineView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lineView->setFocusPolicy(Qt::ClickFocus);

  pauseButton = new QToolButton(this);
  pauseButton->setObjectName(QStringLiteral("monitorPause"));
  pauseButton->setText(tr("Pause"));
  pauseButton->setCheckable(true);
  pauseButton->setFocusPolicy(Qt::NoFocus);
  clearButton = makeButton(this, "monitorClear", tr("Clear"));
  copyButton = makeButton(this, "monitorCopy", tr("Copy"));
  saveButton = makeButton(this, "monitorSave", tr("Save as text..."));

  int x = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton, clearButton, copyButton,
                                                     saveButton}) {
    const int width = w == saveButton ? kSaveButtonWidth : kButtonWidth;
    w->setGeometry(x, 0, width, kButtonHeight);
    x += width + kButtonGap;
  }

  flushTimer_.setSingleShot(true);
  connect(&flushTimer_, &QTimer::timeout, this, &MonitorPanel::flush);
  // Pause holds the view still; what arrives meanwhile is kept and shows
  // on resume.
  connect(pauseButton, &QToolButton::toggled, this, [this](bool paused) {
    if (!paused) flushNow();
  });
  connect(clearButton, &QPushButton::clicked, this, &MonitorPanel::onClearClicked);
  connect(copyButton, &QPushButton::clicked, this, &MonitorPanel::onCopyClicked);
  connect(saveButton, &QPushButton::clicked, this, &MonitorPanel::onSaveClicked);
  monitor_.onAppended = [this] {
    if (!flushTimer_.isActive()) flushTimer_.start(kFlushDelayMs);
  };
}

MonitorPanel::~MonitorPanel() { monitor_.onAppended = nullptr; }

void MonitorPanel::resizeEvent(QResizeEvent* event) {
  lineView->setGeometry(0, kListTop, width(), std::max(0, height() - kListTop));
  QWidget::resizeEvent(event);
}

void MonitorPanel::flush() {
  if (pauseButton->isChecked()) return;
  QScrollBar* bar = lineView->verticalScrollBar();
  // Follow new lines unless the user has scrolled up to read.
  const bool following = bar->value() == bar->maximum();
  if (model_.refresh() && following) lineView->scrollToBottom();
}

void MonitorPanel::flushNow() {
  flushTimer_.stop();
  flush();
}

void MonitorPanel::onClearClicked() {
  monitor_.log().clear();
  flushNow();
}

void MonitorPanel::onCopyClicked() {
  QGuiApplication::clipboard()->setText(fromUtf8(monitor_.log().text()));
}

void MonitorPanel::onSaveClicked() {
  QFileDialog dialog(this, tr("Save MIDI monitor"), QString(), tr("Text files (*.txt)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without one gets ".txt", as the filter promises.
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.selectFile(QStringLiteral("midi-monitor.txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  if (!saveTo(path)) showMessageBox(this, tr("Could not save %1").arg(path), [] {});
}

bool MonitorPanel::saveTo(const QString& path) const {
  std::ofstream file(std::filesystem::path(path.toStdU16String()), std::ios::binary | std::ios::trunc);
  file << monitor_.log().text();
  file.close();
  return static_cast<bool>(file);
}

}  // namespace gsod
