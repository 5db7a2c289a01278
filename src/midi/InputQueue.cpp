#include "midi/InputQueue.h"

#include <utility>

namespace gsod {

InputQueue::InputQueue(std::size_t capacityBytes) : capacity_(capacityBytes) {}

ReceivedBytes& InputQueue::lastRun() {
  if (runs_.empty()) runs_.emplace_back();
  return runs_.back();
}

void InputQueue::addHole(std::size_t count) {
  // The hole comes after what is queued: a run of its own, unless the
  // last run holds no bytes yet.
  if (runs_.empty() || !runs_.back().bytes.empty()) runs_.emplace_back();
  runs_.back().lostBefore += count;
}

bool InputQueue::shouldNotify() { return !std::exchange(notified_, true); }

void InputQueue::notify() {
  std::lock_guard lock(notifierMutex_);
  if (notifier_) notifier_();
}

void InputQueue::push(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (overflowing_ || queuedBytes_ + bytes.size() > capacity_) {
      overflowing_ = true;
      addHole(bytes.size());
    } else {
      std::vector<std::uint8_t>& into = lastRun().bytes;
      into.insert(into.end(), bytes.begin(), bytes.end());
      queuedBytes_ += bytes.size();
    }
    wake = shouldNotify();
  }
  if (wake) notify();
}

void InputQueue::pushLoss(std::size_t count) {
  if (count == 0) return;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    addHole(count);
    wake = shouldNotify();
  }
  if (wake) notify();
}

void InputQueue::markPortOpened() {
  std::lock_guard lock(mutex_);
  // A mark with nothing after it yet is reused: only the last open counts.
  if (runs_.empty() || !runs_.back().bytes.empty() || runs_.back().lostBefore > 0)
    runs_.emplace_back();
  runs_.back().portOpened = true;
}

std::vector<ReceivedBytes> InputQueue::take() {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedBytes> taken = std::exchange(runs_, {});
  queuedBytes_ = 0;
  overflowing_ = false;
  notified_ = false;
  return taken;
}

void InputQueue::setNotifier(std::function<void()> notifier) {
  std::lock_guard lock(notifierMutex_);
  notifier_ = std::move(notifier);
}

}  // namespace gsod
