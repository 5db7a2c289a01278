#pragma once
#include <jack/ringbuffer.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/JackTimeline.h"

namespace gsod::test {

struct StampedMidi {
  MidiStamp stamp;
  std::vector<std::uint8_t> bytes;
};

// Stamped MIDI events handed between JACK's process thread and another
// thread without a lock: one thread pushes, the other takes. Every call
// but pop() is real-time safe; an event that does not fit is refused
// whole.
class MidiEventRing {
 public:
  struct Header {
    MidiStamp stamp;
    std::uint32_t size = 0;
  };

  explicit MidiEventRing(std::size_t capacityBytes);
  ~MidiEventRing();
  MidiEventRing(const MidiEventRing&) = delete;
  MidiEventRing& operator=(const MidiEventRing&) = delete;

  bool push(MidiStamp stamp, const std::uint8_t* bytes, std::size_t size);
  // The next event's header, left in the ring.
  bool peek(Header& header) const;
  // Takes the event `peek` showed, its bytes into `out` (header.size bytes).
  void take(const Header& header, std::uint8_t* out);
  // Takes the next event, for a thread that may allocate.
  std::optional<StampedMidi> pop();

 private:
  jack_ringbuffer_t* ring_;
};

}  // namespace gsod::test
