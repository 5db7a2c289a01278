#include "midi/backends/jack/JackWriteMeter.h"

#include <algorithm>

#include "midi/backends/jack/JackWatch.h"

namespace gsod {

namespace {
// A write window ends once this many cycles have started after it: the
// cycle before the last of them ran wholly after the window was opened,
// so the client has drained everything written before the window.
constexpr std::uint32_t kDrainCycles = 3;
}  // namespace

JackWriteMeter::JackWriteMeter(const JackWatch& watch) : watch_(watch) {}

std::uint32_t JackWriteMeter::framesSince(std::uint32_t frame) const {
  return watch_.cycleStartFrame() - frame;  // modulo 2^32: right across the wrap
}

bool JackWriteMeter::reserve(std::size_t bytes, std::size_t capacity, int timeoutMs) {
  // A window may add a quarter of the buffer, and its bytes are drained
  // before the next window ends, so the buffer stays at most half full.
  const std::size_t budget = capacity / 4;
  if (bytes > budget) return false;
  const std::uint32_t period = watch_.framesPerPeriod();
  const std::uint32_t windowFrames = kDrainCycles * period;
  if (framesSince(markFrame_) >= windowFrames) {
    markFrame_ = watch_.cycleStartFrame();
    pending_ = 0;
  }
  if (pending_ + bytes > budget) {
    const std::uint32_t passed = framesSince(markFrame_);
    const std::uint32_t left = passed < windowFrames ? windowFrames - passed : 0;
    const std::uint32_t step = std::max<std::uint32_t>(period, 1);
    if (!watch_.waitCycles((left + step - 1) / step, timeoutMs)) return false;
    markFrame_ = watch_.cycleStartFrame();
    pending_ = 0;
  }
  pending_ += bytes;
  return true;
}

}  // namespace gsod
