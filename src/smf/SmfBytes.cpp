#include "smf/SmfBytes.h"

#include <algorithm>

namespace gsod {

namespace {

constexpr std::size_t kLongestVlq = 4;
constexpr unsigned kVlqBits = 7;
constexpr std::uint8_t kVlqMore = 0x80;
constexpr std::uint8_t kVlqDigits = 0x7F;
constexpr unsigned kByteBits = 8;

}  // namespace

SmfVlq readSmfVlq(std::span<const std::uint8_t> bytes) {
  SmfVlq vlq;
  for (; vlq.size < kLongestVlq; ++vlq.size) {
    if (vlq.size == bytes.size()) {
      vlq.status = SmfVlq::Status::Cut;
      return vlq;
    }
    const std::uint8_t b = bytes[vlq.size];
    vlq.value = (vlq.value << kVlqBits) | (b & kVlqDigits);
    if (!(b & kVlqMore)) {
      ++vlq.size;
      return vlq;
    }
  }
  vlq.status = SmfVlq::Status::TooLong;
  return vlq;
}

void putSmfVlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  unsigned n = 0;
  do {
    groups[n++] = value & kVlqDigits;
    value >>= kVlqBits;
  } while (value != 0);
  while (n-- > 1) out.push_back(groups[n] | kVlqMore);
  out.push_back(groups[0]);
}

void putSmfExclusive(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message) {
  out.push_back(message.front());
  putSmfVlq(out, static_cast<std::uint32_t>(message.size() - 1));
  out.insert(out.end(), message.begin() + 1, message.end());
}

std::uint32_t smfBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v = (v << kByteBits) | bytes[at + i];
  return v;
}

void putSmfBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t size) {
  for (std::size_t i = size; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (i * kByteBits)));
}

bool hasSmfChunkId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
  return bytes.size() >= at + id.size() &&
         std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

void putSmfChunkHeader(std::vector<std::uint8_t>& out, std::string_view id, std::uint32_t length) {
  out.insert(out.end(), id.begin(), id.end());
  putSmfBigEndian(out, length, kSmfChunkLengthSize);
}

}  // namespace gsod
