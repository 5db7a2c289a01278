#include "app/SendQueueTimer.h"

#include <QEvent>
#include <chrono>

namespace gsod {

SendQueueTimer::SendQueueTimer(SendQueue& queue, QObject* parent)
    : QObject(parent), queue_(queue) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SendQueueTimer::fire);
  paintLimit_.setSingleShot(true);
  connect(&paintLimit_, &QTimer::timeout, this, &SendQueueTimer::release);
  queue_.onScheduleChanged = [this] { reschedule(); };
}

std::int64_t SendQueueTimer::steadyNowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SendQueueTimer::startAfterFirstPaint(QWidget& window, int limitMs) {
  holding_ = true;
  timer_.stop();
  window_ = &window;
  window.installEventFilter(this);
  paintLimit_.start(limitMs);
}

bool SendQueueTimer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == window_) {
    window_->removeEventFilter(this);
    // Queued: the frame is painted and flushed to the screen first.
    QMetaObject::invokeMethod(this, &SendQueueTimer::release, Qt::QueuedConnection);
  }
  return false;
}

void SendQueueTimer::release() {
  if (!holding_) return;
  holding_ = false;
  paintLimit_.stop();
  if (window_) window_->removeEventFilter(this);
  reschedule();
}

void SendQueueTimer::reschedule() {
  const auto due = queue_.nextDue();
  if (holding_ || !due) {
    timer_.stop();
    return;
  }
  const std::int64_t left = *due - queue_.now();
  // Round up: a timer that fires early would shorten a wait on the wire.
  const int ms = left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
  timer_.start(ms);
}

void SendQueueTimer::fire() {
  queue_.pump();
  reschedule();
}

}  // namespace gsod
