#include "app/MonitorPanel.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>

#include "app/MessageBox.h"

namespace gsod {

namespace {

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
    : QWidget(parent), monitor_(monitor), shownUpTo_(monitor.log().endSequence()) {
  setObjectName(QStringLiteral("monitorPanel"));
  lineView = new QPlainTextEdit(this);
  lineView->setObjectName(QStringLiteral("monitorLines"));
  lineView->setReadOnly(true);
  lineView->setLineWrapMode(QPlainTextEdit::NoWrap);
  lineView->setMaximumBlockCount(static_cast<int>(MonitorLog::kMaxLines));
  lineView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lineView->setUndoRedoEnabled(false);
  lineView->setFocusPolicy(Qt::ClickFocus);

  pauseButton = new QToolButton(this);
  pauseButton->setObjectName(QStringLiteral("monitorPause"));
  pauseButton->setText(QStringLiteral("Pause"));
  pauseButton->setCheckable(true);
  pauseButton->setFocusPolicy(Qt::NoFocus);
  clearButton = makeButton(this, "monitorClear", QStringLiteral("Clear"));
  copyButton = makeButton(this, "monitorCopy", QStringLiteral("Copy"));
  saveButton = makeButton(this, "monitorSave", QStringLiteral("Save as text..."));

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton, clearButton, copyButton,
                                                     saveButton})
    buttons->addWidget(w);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(buttons);
  column->addWidget(lineView);

  flushTimer_.setSingleShot(true);
  connect(&flushTimer_, &QTimer::timeout, this, &MonitorPanel::flush);
  connect(pauseButton, &QToolButton::toggled, this,
          [this](bool paused) { monitor_.log().setPaused(paused); });
  connect(clearButton, &QPushButton::clicked, this, &MonitorPanel::onClearClicked);
  connect(copyButton, &QPushButton::clicked, this, &MonitorPanel::onCopyClicked);
  connect(saveButton, &QPushButton::clicked, this, &MonitorPanel::onSaveClicked);
  monitor_.onAppended = [this] {
    if (!flushTimer_.isActive()) scheduleFlush(kFlushDelayMs);
  };
}

MonitorPanel::~MonitorPanel() { monitor_.onAppended = nullptr; }

void MonitorPanel::scheduleFlush(int delayMs) { flushTimer_.start(delayMs); }

void MonitorPanel::flush() {
  const MonitorLog& log = monitor_.log();
  // Lines the log has dropped since the last look are gone from it too.
  const std::size_t from = log.indexFrom(shownUpTo_);
  const std::size_t to = std::min(log.size(), from + kLinesPerFlush);
  if (from >= to) return;
  std::string batch;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) batch += '\n';
    batch += MonitorLog::lineText(log.at(i));
  }
  shownUpTo_ = log.at(to - 1).sequence + 1;
  lineView->appendPlainText(fromUtf8(batch));
  // The rest next turn, so input and painting get in between.
  if (to < log.size()) scheduleFlush(0);
}

void MonitorPanel::flushAll() {
  while (monitor_.log().indexFrom(shownUpTo_) < monitor_.log().size()) flush();
  flushTimer_.stop();
}

void MonitorPanel::onClearClicked() {
  monitor_.log().clear();
  shownUpTo_ = monitor_.log().endSequence();
  lineView->clear();
}

void MonitorPanel::onCopyClicked() {
  QGuiApplication::clipboard()->setText(fromUtf8(monitor_.log().text()));
}

void MonitorPanel::onSaveClicked() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save MIDI monitor"),
                                                    QStringLiteral("midi-monitor.txt"),
                                                    QStringLiteral("Text (*.txt)"));
  if (path.isEmpty()) return;
  std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
  file << monitor_.log().text();
  file.close();
  if (!file) showMessageBox(this, QStringLiteral("Could not save ") + path, [] {});
}

}  // namespace gsod
