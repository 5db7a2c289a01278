#include "midi/SpscByteRing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace gsod {

SpscByteRing::SpscByteRing(std::size_t capacity)
    : mask_(std::bit_ceil(std::max<std::size_t>(capacity, 1)) - 1),
      bytes_(new std::uint8_t[mask_ + 1]) {}

void SpscByteRing::copyIn(std::size_t at, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;  // an empty span may have no storage to copy from
  const std::size_t start = at & mask_;
  const std::size_t first = std::min(bytes.size(), capacity() - start);
  std::memcpy(bytes_.get() + start, bytes.data(), first);
  std::memcpy(bytes_.get(), bytes.data() + first, bytes.size() - first);
}

bool SpscByteRing::write(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
  // Our own index needs no ordering; the reader's is acquired so that the
  // space it gave back is no longer being read when we overwrite it.
  const std::size_t written = written_.load(std::memory_order_relaxed);
  const std::size_t held = written - read_.load(std::memory_order_acquire);
  if (first.size() + second.size() > capacity() - held) return false;
  copyIn(written, first);
  copyIn(written + first.size(), second);
  // Publishes the bytes copied above.
  written_.store(written + first.size() + second.size(), std::memory_order_release);
  return true;
}

std::size_t SpscByteRing::readable() const {
  // Acquires the writer's bytes along with its index.
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

void SpscByteRing::peek(std::span<std::uint8_t> into) const {
  if (into.empty()) return;
  const std::size_t start = read_.load(std::memory_order_relaxed) & mask_;
  const std::size_t first = std::min(into.size(), capacity() - start);
  std::memcpy(into.data(), bytes_.get() + start, first);
  std::memcpy(into.data() + first, bytes_.get(), into.size() - first);
}

void SpscByteRing::skip(std::size_t count) {
  // Gives the space back only after the copies out of it are done.
  read_.store(read_.load(std::memory_order_relaxed) + count, std::memory_order_release);
}

void SpscByteRing::read(std::span<std::uint8_t> into) {
  peek(into);
  skip(into.size());
}

void SpscByteRing::discard() { read_.store(written_.load(std::memory_order_acquire), std::memory_order_release); }

bool SpscByteRing::empty() const {
  return written_.load(std::memory_order_acquire) == read_.load(std::memory_order_acquire);
}

}  // namespace gsod
