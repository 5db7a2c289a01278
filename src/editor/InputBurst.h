#pragma once
#include <cstdint>

namespace gsod {

// Messages arriving at the input less than this apart are one gesture (a
// knob turned, a sequencer's burst) and one undo step. A knob turned
// slowly still sends a change every 100..300 ms; letting go, listening and
// turning again takes longer, and is a step of its own.
inline constexpr std::int64_t kInputBurstGapUs = 500'000;

// Whether a message arriving at nowUs belongs to the burst whose last
// message arrived at lastUs.
constexpr bool continuesBurst(std::int64_t lastUs, std::int64_t nowUs) {
  return nowUs - lastUs < kInputBurstGapUs;
}

}  // namespace gsod
