#pragma once
#include <cstddef>
#include <cstdint>

namespace gsod {

class JackWatch;

// Meters what is written into a ring buffer that one client of the
// watched server drains on every cycle, so that the buffer never fills:
// a write waits for the server's cycles instead. One meter per buffer,
// for the life of the watch it reads the cycles from.
class JackWriteMeter {
 public:
  explicit JackWriteMeter(const JackWatch& watch);

  // Accounts `bytes` about to be written into the buffer of `capacity`
  // bytes. True when they fit; waits up to `timeoutMs` for cycles to
  // drain the buffer.
  bool reserve(std::size_t bytes, std::size_t capacity, int timeoutMs);

 private:
  std::uint32_t framesSince(std::uint32_t frame) const;

  const JackWatch& watch_;
  // Bytes written since the cycle that started at `markFrame_`.
  std::size_t pending_ = 0;
  std::uint32_t markFrame_ = 0;
};

}  // namespace gsod
