#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/ThruLane.h"

namespace gsod {

class MidiPort;

// Hands what thru passes to the port: short messages at once
// (sendShortNow), exclusive ones through the paced queue with the
// pacing's wait after each. A sequencer sending exclusive messages faster
// than the pacing lets them out would grow the queue without end, and
// each would reach the module later than the one before: at most
// kMaxWaiting of thru's wait at a time, and those that arrive meanwhile
// are dropped. A run of drops lasts until none of thru's waits any more;
// its start and its end are told once each.
class ThruSender {
 public:
  // Room for a song's set-up burst; 64 of the longest message the input
  // takes (4 KB) hold 256 KB.
  static constexpr int kMaxWaiting = 64;

  struct Drops {
    std::size_t messages = 0;
    std::size_t bytes = 0;
  };

  explicit ThruSender(MidiPort& port) : port_(port) {}
  ThruSender(const ThruSender&) = delete;
  ThruSender& operator=(const ThruSender&) = delete;

  // False when an exclusive message of `out` was dropped.
  bool send(const ThruOutput& out);
  // Exclusive messages of thru queued and not yet sent.
  int waiting() const { return waiting_; }

  // The first message of a run was dropped.
  std::function<void()> onDropping;
  // A run ended: what it dropped.
  std::function<void(const Drops&)> onDropped;

 private:
  bool sendExclusive(const std::vector<std::uint8_t>& message);
  // One of thru's messages reached its turn in the queue.
  void left();

  MidiPort& port_;
  int waiting_ = 0;
  Drops drops_;
};

}  // namespace gsod
