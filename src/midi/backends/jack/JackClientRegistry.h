#pragma once
#include <atomic>
#include <mutex>
#include <set>

namespace gsod {

// The end flags of every JACK client of the process. libjack, asked to
// open a client once its server has died, closes and frees every client
// of the process still open, and their owners' own closes would then free
// them again: no client is opened while one of a dead server is left.
// Each client learns of the end on its own thread, so one may know while
// another of the same server does not yet.
class JackClientRegistry {
 public:
  // The one registry of the process: libjack's clients are per process.
  static JackClientRegistry& process();

  // A client is noted from its open to its close with the flag that tells
  // its server's end.
  void note(const std::atomic<bool>& ended);
  void forget(const std::atomic<bool>& ended);
  // True while a client of a dead server is left (its owner has yet to
  // let go of it): no client may be opened then.
  bool deadClientLeft() const;

 private:
  JackClientRegistry() = default;

  // Taken only when a client opens or closes, never by a process callback.
  mutable std::mutex mutex_;
  std::set<const std::atomic<bool>*> ends_;
};

}  // namespace gsod
