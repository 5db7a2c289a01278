#include "midi/SendQueue.h"

#include <utility>

namespace gsod {

SendQueue::SendQueue(NowFn nowUs) : now_(std::move(nowUs)) {}

void SendQueue::enqueue(Action action) {
  const bool wasEmpty = steps_.empty();
  steps_.push_back(std::move(action));
  // Behind other steps, a new one does not change when the queue next
  // wakes; a paused queue wakes when its message is closed.
  if (wasEmpty && !paused_ && !running_ && onScheduleChanged) onScheduleChanged();
}

void SendQueue::enqueueWait(int ms) {
  enqueue([ms] { return StepResult{ms, false, {}}; });
}

std::optional<std::int64_t> SendQueue::nextDue() const {
  if (paused_ || steps_.empty()) return std::nullopt;
  return readyAt_;
}

std::optional<std::int64_t> SendQueue::pump() {
  if (running_) return nextDue();  // a step opened a nested event loop
  running_ = true;
  while (!paused_ && !steps_.empty()) {
    const std::int64_t t = now_();
    if (t < readyAt_) break;
    // Keep the step at the head while it runs: a repeat stays in place
    // and steps it queues go behind it.
    StepResult r = steps_.front()();
    if (!r.repeat) steps_.pop_front();
    if (!r.message.empty()) {
      paused_ = true;
      waitAfterMessageMs_ = r.waitMs;
      running_ = false;
      if (onMessage) onMessage(r.message);
      return nextDue();
    }
    readyAt_ = now_() + std::int64_t{r.waitMs} * kUsPerMs;
  }
  running_ = false;
  return nextDue();
}

void SendQueue::messageClosed() {
  if (!paused_) return;
  paused_ = false;
  readyAt_ = now_() + std::int64_t{waitAfterMessageMs_} * kUsPerMs;
  waitAfterMessageMs_ = 0;
  if (onScheduleChanged) onScheduleChanged();
}

void SendQueue::wake() {
  const std::int64_t t = now_();
  if (readyAt_ <= t) return;
  readyAt_ = t;
  if (onScheduleChanged) onScheduleChanged();
}

}  // namespace gsod
