#include "app/SendQueueTimer.h"

#include <chrono>

namespace gsod {

SendQueueTimer::SendQueueTimer(SendQueue& queue, QObject* parent)
    : QObject(parent), queue_(queue) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SendQueueTimer::fire);
  queue_.onScheduleChanged = [this] { reschedule(); };
}

std::int64_t SendQueueTimer::steadyNowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SendQueueTimer::reschedule() {
  const auto due = queue_.nextDue();
  if (!due) {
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
