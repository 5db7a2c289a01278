#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace gsod {

// A ring of bytes between one writing thread and one reading thread that
// neither locks, allocates nor waits, so a real-time thread may be either
// side. The memory is taken once, by the constructor.
//
// Each side owns one index and only reads the other's: the writer copies
// its bytes in, then publishes its index with release; the reader acquires
// that index before it copies them out, and publishes its own index with
// release once the space may be written again. The indices only grow; their
// difference is what the ring holds.
class SpscByteRing {
 public:
  // Holds at least `capacity` bytes (rounded up to a power of two).
  explicit SpscByteRing(std::size_t capacity);
  SpscByteRing(const SpscByteRing&) = delete;
  SpscByteRing& operator=(const SpscByteRing&) = delete;

  std::size_t capacity() const { return mask_ + 1; }

  // Writer: appends the pieces one after the other, all or none; false when
  // they do not fit whole, and the ring is left as it was.
  bool write(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second = {});

  // Reader: the bytes the ring holds now.
  std::size_t readable() const;
  // Reader: copies the first `into.size()` bytes held (the caller checked
  // readable()) without taking them.
  void peek(std::span<std::uint8_t> into) const;
  // Reader: takes the first `count` bytes held (count <= readable()).
  void skip(std::size_t count);
  // Reader: copies and takes the first `into.size()` bytes held.
  void read(std::span<std::uint8_t> into);
  // Reader: takes everything held.
  void discard();

  // Either side, or a third thread: true when the reader has taken
  // everything the writer had published.
  bool empty() const;

 private:
  void copyIn(std::size_t at, std::span<const std::uint8_t> bytes);

  const std::size_t mask_;
  const std::unique_ptr<std::uint8_t[]> bytes_;
  // Apart, so the two sides do not share a cache line.
  alignas(64) std::atomic<std::size_t> written_{0};
  alignas(64) std::atomic<std::size_t> read_{0};
};

}  // namespace gsod
