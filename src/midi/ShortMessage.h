#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace gsod {

// Unpacks a packed short message (status + data1 * 256 + data2 * 65536)
// into the bytes that go on the wire. Empty when the status byte is not
// a status byte or is a system-exclusive byte, or a data byte is >= 0x80.
std::vector<std::uint8_t> unpackShortMessage(std::uint32_t packed);

constexpr std::uint32_t packShortMessage(std::uint32_t status, std::uint32_t d1,
                                         std::uint32_t d2) {
  return status + d1 * 256 + d2 * 65536;
}

// The same of a message's bytes (status, then up to two data bytes; a
// missing data byte packs as 0, bytes beyond the third are ignored).
std::uint32_t packShortMessage(std::span<const std::uint8_t> message);

}  // namespace gsod
