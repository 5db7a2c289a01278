#pragma once
#include <QObject>
#include <QTimer>

#include "midi/SendQueue.h"

namespace gsod {

// Drives a SendQueue from the Qt event loop with a precise single-shot
// timer, so waits never come early and the window never blocks.
class SendQueueTimer : public QObject {
  Q_OBJECT
 public:
  explicit SendQueueTimer(SendQueue& queue, QObject* parent = nullptr);
  // Monotonic microseconds, the clock the real queue runs on.
  static std::int64_t steadyNowUs();

 public slots:
  void reschedule();

 private slots:
  void fire();

 private:
  SendQueue& queue_;
  QTimer timer_;
};

}  // namespace gsod
