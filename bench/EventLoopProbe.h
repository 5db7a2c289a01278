#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

// Measures how long the event loop goes without running a 1 ms timer:
// the longest gap beyond the timer's own period is the worst stall the
// user would feel.
class EventLoopProbe : public QObject {
 public:
  EventLoopProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
      if (last_ >= 0) worstNs_ = std::max(worstNs_, now - last_ - 1'000'000);
      last_ = now;
    });
  }
  void start() {
    clock_.start();
    last_ = -1;
    worstNs_ = 0;
    timer_.start();
  }
  void stop() { timer_.stop(); }
  double worstStallMs() const { return static_cast<double>(worstNs_) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
  qint64 worstNs_ = 0;
};
