#include "support/MidiEventRing.h"

#include <algorithm>
#include <new>

namespace gsod::test {

namespace {

// Copies `size` bytes into the free space the vector shows, from `at` on.
void copyInto(const jack_ringbuffer_data_t (&space)[2], std::size_t at, const void* from, std::size_t size) {
  const auto* bytes = static_cast<const char*>(from);
  for (const jack_ringbuffer_data_t& part : space) {
    if (at >= part.len) {
      at -= part.len;
      continue;
    }
    const std::size_t n = std::min(size, part.len - at);
    std::copy(bytes, bytes + n, part.buf + at);
    bytes += n;
    size -= n;
    at = 0;
  }
}

}  // namespace

MidiEventRing::MidiEventRing(std::size_t capacityBytes) : ring_(jack_ringbuffer_create(capacityBytes)) {
  if (!ring_) throw std::bad_alloc();
  // The process thread must never fault a page in.
  jack_ringbuffer_mlock(ring_);
}

MidiEventRing::~MidiEventRing() { jack_ringbuffer_free(ring_); }

bool MidiEventRing::push(MidiStamp stamp, const std::uint8_t* bytes, std::size_t size) {
  const Header header{.stamp = stamp, .size = static_cast<std::uint32_t>(size)};
  if (jack_ringbuffer_write_space(ring_) < sizeof header + size) return false;
  // Header and bytes become visible to the reader in one step.
  jack_ringbuffer_data_t space[2];
  jack_ringbuffer_get_write_vector(ring_, space);
  copyInto(space, 0, &header, sizeof header);
  copyInto(space, sizeof header, bytes, size);
  jack_ringbuffer_write_advance(ring_, sizeof header + size);
  return true;
}

bool MidiEventRing::peek(Header& header) const {
  // push() makes a header visible only with its bytes.
  return jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&header), sizeof header) == sizeof header;
}

void MidiEventRing::take(const Header& header, std::uint8_t* out) {
  jack_ringbuffer_read_advance(ring_, sizeof header);
  jack_ringbuffer_read(ring_, reinterpret_cast<char*>(out), header.size);
}

std::optional<StampedMidi> MidiEventRing::pop() {
  Header header;
  if (!peek(header)) return std::nullopt;
  StampedMidi event{.stamp = header.stamp, .bytes = std::vector<std::uint8_t>(header.size)};
  take(header, event.bytes.data());
  return event;
}

}  // namespace gsod::test
