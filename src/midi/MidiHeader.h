#pragma once
#include <cstdint>

namespace gsod {

// A long-message header: a view of the bytes to send plus the service's
// flags. Only the data pointer and length are set by callers; the flags
// are the service's business and survive between uses.
struct MidiHeader {
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
  std::uint32_t flags = 0;
};

constexpr std::uint32_t kHeaderDone = 0x1;
constexpr std::uint32_t kHeaderPrepared = 0x2;

}  // namespace gsod
