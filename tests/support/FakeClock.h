#pragma once
#include <cstdint>
#include <optional>

#include "midi/SendQueue.h"

namespace gsod::test {

// A clock that moves only when the test says so, and a pump loop that
// runs a send queue up to a given time, step by step, as a timer would.
struct FakeClock {
  std::int64_t nowUs = 0;
  std::int64_t ms() const { return nowUs / 1000; }
  auto fn() { return [this] { return nowUs; }; }
};

// Runs the queue until `untilUs`, jumping the clock to each due time.
inline void runQueueUntil(SendQueue& q, FakeClock& clock, std::int64_t untilUs) {
  for (;;) {
    auto next = q.pump();
    if (!next || *next > untilUs) break;
    if (*next > clock.nowUs) clock.nowUs = *next;
  }
  if (clock.nowUs < untilUs) clock.nowUs = untilUs;
}

inline void runQueueFor(SendQueue& q, FakeClock& clock, std::int64_t ms) {
  runQueueUntil(q, clock, clock.nowUs + ms * 1000);
}

// Runs until the queue is empty (and the last step's wait is over) or
// paused on a message; returns false if it did not settle within the limit.
inline bool runQueueToEnd(SendQueue& q, FakeClock& clock, std::int64_t limitMs = 600000) {
  const std::int64_t limit = clock.nowUs + limitMs * 1000;
  for (;;) {
    auto next = q.pump();
    if (!next) {
      if (!q.paused() && q.readyAt() > clock.nowUs) clock.nowUs = q.readyAt();
      return true;
    }
    if (*next > limit) return false;
    if (*next > clock.nowUs) clock.nowUs = *next;
  }
}

}  // namespace gsod::test
