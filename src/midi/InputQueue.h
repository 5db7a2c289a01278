#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "midi/ReceivedBytes.h"

namespace gsod {

// The bounded hand-over of received bytes from the thread a backend
// receives on to the thread that owns the service. Pushes and takes may
// run on any threads at once; the order of the bytes is kept.
class InputQueue {
 public:
  // About twenty seconds of a MIDI cable at full rate: far more than an
  // owner that drains on every notification ever leaves waiting.
  static constexpr std::size_t kDefaultCapacityBytes = 64 * 1024;

  explicit InputQueue(std::size_t capacityBytes = kDefaultCapacityBytes);
  InputQueue(const InputQueue&) = delete;
  InputQueue& operator=(const InputQueue&) = delete;

  // Appends bytes as they came. When they do not fit, they and every
  // later push are counted as lost until the next take(), so the owner
  // sees one hole, not a stream with pieces cut out here and there.
  void push(std::span<const std::uint8_t> bytes);
  // `count` bytes the backend lost before they reached us, just before
  // its next push: a hole at this place in the stream, like a full
  // queue's, and told to the owner the same way.
  void pushLoss(std::size_t count);
  // Marks where the bytes of a newly opened port begin.
  void markPortOpened();
  // Everything queued, in order, and an empty queue.
  std::vector<ReceivedBytes> take();

  // Called, on the pushing thread, by the push that finds nothing
  // waiting since the last take(): one call per take at most, so a burst
  // wakes the owner once. It must be quick and must not call back into
  // the queue (post an event). Null stops it; once this returns, the old
  // notifier is not called again.
  void setNotifier(std::function<void()> notifier);

 private:
  ReceivedBytes& lastRun();
  // Under mutex_: a hole of `count` bytes after what is queued.
  void addHole(std::size_t count);
  // Under mutex_: true when the owner is to be told (see setNotifier()).
  bool shouldNotify();
  void notify();

  const std::size_t capacity_;
  std::mutex mutex_;
  std::vector<ReceivedBytes> runs_;
  std::size_t queuedBytes_ = 0;
  bool overflowing_ = false;
  // A notification went out that no take() has answered yet.
  bool notified_ = false;
  std::mutex notifierMutex_;
  std::function<void()> notifier_;
};

}  // namespace gsod
