#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace gsod {

// First-in-first-out queue of MIDI steps (sends, opens, closes, fixed
// waits). A step runs only once the wait of the step before it has
// passed, so the wire sees the intended pacing while the caller never
// blocks. Time comes from an injected clock (microseconds, monotonic);
// a driver calls pump() when the next step is due.
class SendQueue {
 public:
  struct StepResult {
    int waitMs = 0;        // wait after this step before the next one runs
    bool repeat = false;   // run the same step again once the wait has passed
    std::string message;   // shown to the user; the queue pauses until closed
  };
  using Action = std::function<StepResult()>;
  using NowFn = std::function<std::int64_t()>;
  // The clock counts microseconds; waits are given in milliseconds.
  static constexpr std::int64_t kUsPerMs = 1000;

  explicit SendQueue(NowFn nowUs);

  void enqueue(Action action);
  // Convenience: a step that only waits.
  void enqueueWait(int ms);

  // Runs every step that is due. Returns when pump() should run next, or
  // nothing when the queue is empty or paused on a message.
  std::optional<std::int64_t> pump();
  // The message shown by a step was closed: the queue goes on.
  void messageClosed();
  // The wait of the step that ran last ends now: it waited for something
  // (a reply) that has come. Only the step's owner knows that the wait is
  // its own and not the pacing after a message; called from outside pump().
  void wake();

  bool empty() const { return steps_.empty(); }
  bool paused() const { return paused_; }
  std::int64_t now() const { return now_(); }
  std::optional<std::int64_t> nextDue() const;
  // When the wait of the last step run ends.
  std::int64_t readyAt() const { return readyAt_; }

  // Asked to show a message; the queue stays paused until messageClosed().
  std::function<void(const std::string&)> onMessage;
  // Called whenever the schedule may have changed (new step, resumed).
  std::function<void()> onScheduleChanged;

 private:
  NowFn now_;
  std::deque<Action> steps_;
  std::int64_t readyAt_ = 0;
  bool paused_ = false;
  bool running_ = false;
  int waitAfterMessageMs_ = 0;
};

}  // namespace gsod
