#pragma once
#include <jack/jack.h>
#include <time.h>

#include <cstdint>

namespace gsod::test {

// Where a MIDI event sits in time: the server's frame and the same moment
// on CLOCK_MONOTONIC, in microseconds.
struct MidiStamp {
  std::uint64_t monotonicUs = 0;
  jack_nframes_t frame = 0;
};

// Stamps the events of a process cycle, the same way in every test tool,
// so that their stamps compare: the frame is the server's frame counter,
// and the time is CLOCK_MONOTONIC at the start of this client's process
// callback plus the event's offset into the cycle. (JACK's own estimate
// of a cycle's time, jack_frames_to_time, strays by tens of milliseconds
// on the dummy driver, and its clock is CLOCK_MONOTONIC_RAW.) Clients of
// one cycle run one after another, so the times of an event sent and
// received in the same cycle differ by microseconds; the frames are equal.
// Real-time safe.
class JackTimeline {
 public:
  static constexpr std::uint64_t kUsPerSecond = 1000000;
  static constexpr std::uint64_t kNsPerUs = 1000;

  static std::uint64_t monotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * kUsPerSecond +
           static_cast<std::uint64_t>(now.tv_nsec) / kNsPerUs;
  }

  // At the start of a process callback.
  void beginCycle(jack_client_t* client) {
    cycleUs_ = monotonicUs();
    cycleStart_ = jack_last_frame_time(client);
    sampleRate_ = jack_get_sample_rate(client);
  }
  jack_nframes_t cycleStart() const { return cycleStart_; }

  // The event `offset` frames into the current cycle.
  MidiStamp at(jack_nframes_t offset) const {
    return {.monotonicUs = cycleUs_ + std::uint64_t{offset} * kUsPerSecond / sampleRate_,
            .frame = cycleStart_ + offset};
  }

 private:
  std::uint64_t cycleUs_ = 0;
  jack_nframes_t cycleStart_ = 0;
  jack_nframes_t sampleRate_ = 1;
};

}  // namespace gsod::test
