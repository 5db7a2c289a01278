#pragma once
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdint>

#include "editor/WireMonitor.h"

namespace gsod {

// The MIDI monitor: the lines of the wire monitor in a read-only text
// view, with pause, clear, copy and save. New lines are taken in batches
// on a short timer, a bounded number per turn of the event loop, so a
// burst of messages never holds up the window.
class MonitorPanel : public QWidget {
  Q_OBJECT
 public:
  // Lines moved into the view per turn of the event loop.
  static constexpr std::size_t kLinesPerFlush = 2000;
  // How long new lines may wait before they are shown.
  static constexpr int kFlushDelayMs = 50;

  MonitorPanel(WireMonitor& monitor, QWidget* parent);
  ~MonitorPanel() override;

  QPlainTextEdit* lineView = nullptr;
  QToolButton* pauseButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* saveButton = nullptr;

  // Moves every waiting line into the view now (tests, benchmarks).
  void flushAll();
  bool flushPending() const { return flushTimer_.isActive(); }

 private slots:
  void flush();
  void onClearClicked();
  void onCopyClicked();
  void onSaveClicked();

 private:
  void scheduleFlush(int delayMs);

  WireMonitor& monitor_;
  QTimer flushTimer_;
  std::uint64_t shownUpTo_ = 0;  // sequence of the next line to show
};

}  // namespace gsod
