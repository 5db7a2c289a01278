#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gsod {

// Bytes an input port received, in order, as the owner takes them from
// the service. The backend's chunking is not kept: a message may span two
// of these, and one may hold many messages.
struct ReceivedBytes {
  // The first bytes of a port opened anew: whatever came before belongs
  // to another stream.
  bool portOpened = false;
  // Bytes the full queue turned away just before `bytes`: the stream has
  // a hole here.
  std::size_t lostBefore = 0;
  std::vector<std::uint8_t> bytes;

  bool operator==(const ReceivedBytes&) const = default;
};

}  // namespace gsod
