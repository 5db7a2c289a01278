#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "midi/SendQueue.h"

namespace gsod {

// Drives a SendQueue from the Qt event loop with a precise single-shot
// timer, so waits never come early and the window never blocks. It sleeps
// while nothing is due.
class SendQueueTimer : public QObject {
  Q_OBJECT
 public:
  // A window that starts hidden or minimized is never painted: the queue
  // runs after this long all the same.
  static constexpr int kFirstPaintLimitMs = 1000;

  explicit SendQueueTimer(SendQueue& queue, QObject* parent = nullptr);
  // Monotonic microseconds, the clock the real queue runs on.
  static std::int64_t steadyNowUs();

  // Runs no step until `window` has been painted once, or `limitMs` has
  // passed: the first steps open the MIDI clients, and the window shows
  // first.
  void startAfterFirstPaint(QWidget& window, int limitMs = kFirstPaintLimitMs);
  bool holding() const { return holding_; }

 public slots:
  void reschedule();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void fire();
  void release();

 private:
  SendQueue& queue_;
  QTimer timer_;
  QTimer paintLimit_;
  QPointer<QWidget> window_;
  bool holding_ = false;
};

}  // namespace gsod
