#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gsod {

// The byte layout of a Standard MIDI File: chunk ids and their 32-bit
// big-endian lengths, the header's 16-bit words, and the variable-length
// numbers of delta times and event lengths.
inline constexpr std::string_view kSmfHeaderId = "MThd";
inline constexpr std::string_view kSmfTrackId = "MTrk";
inline constexpr std::size_t kSmfChunkHeaderSize = 8;  // the id, then the length
inline constexpr std::size_t kSmfChunkLengthSize = 4;
inline constexpr std::size_t kSmfWordSize = 2;
inline constexpr std::uint8_t kSmfMetaEvent = 0xFF;
inline constexpr std::uint8_t kSmfEndOfTrack = 0x2F;
inline constexpr std::uint8_t kSmfSetTempo = 0x51;

// A variable-length number as the file holds it, at most four bytes.
struct SmfVlq {
  enum class Status { Read, Cut, TooLong };
  Status status = Status::Read;
  std::uint32_t value = 0;
  std::size_t size = 0;  // the bytes it took
};
// The largest: four 7-bit digits.
inline constexpr std::uint32_t kSmfLargestVlq = 0x0FFFFFFF;
SmfVlq readSmfVlq(std::span<const std::uint8_t> bytes);
void putSmfVlq(std::vector<std::uint8_t>& out, std::uint32_t value);

// An exclusive message (F0 .. F7) as an F0 event after its delta time:
// F0, the length of the bytes after it, those bytes.
void putSmfExclusive(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message);

// `size` bytes from `at`, most significant first; the caller checked they are there.
std::uint32_t smfBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size);
void putSmfBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t size);

// Whether the four bytes at `at` spell `id`; false where the bytes end first.
bool hasSmfChunkId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id);
// A chunk's id and length; its body follows.
void putSmfChunkHeader(std::vector<std::uint8_t>& out, std::string_view id, std::uint32_t length);

}  // namespace gsod
