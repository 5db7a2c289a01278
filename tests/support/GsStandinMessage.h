#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gsod::test {

// A GS address: three 7-bit bytes, kept as one number so that the byte
// after 40 03 7F is 40 04 00.
struct GsAddress {
  static constexpr int kBits = 7;
  std::uint32_t packed = 0;

  static constexpr GsAddress of(std::uint8_t a1, std::uint8_t a2, std::uint8_t a3) {
    return {.packed = (std::uint32_t{a1} << (2 * kBits)) | (std::uint32_t{a2} << kBits) | a3};
  }
  GsAddress plus(std::uint32_t n) const { return {.packed = packed + n}; }
  std::uint8_t byte(int i) const;  // 0: the first (most significant)
  // "40 03 00"
  std::string text() const;
  friend bool operator==(GsAddress, GsAddress) = default;
  friend auto operator<=>(GsAddress, GsAddress) = default;
};

// A Roland GS exclusive message (model 42h) the stand-in module acts on,
// decoded from the bytes alone:
//   DT1  F0 41 dev 42 12 a1 a2 a3 data... sum F7
//   RQ1  F0 41 dev 42 11 a1 a2 a3 s1 s2 s3 sum F7
// where the address, data or size bytes and the checksum add up to a
// multiple of 128.
struct GsStandinMessage {
  enum class Command { dataSet, request };

  Command command = Command::dataSet;
  std::uint8_t device = 0;
  GsAddress address;
  std::vector<std::uint8_t> data;  // DT1
  std::uint32_t size = 0;          // RQ1, in bytes

  // Nothing for anything else: another maker or model, a bad checksum, a
  // status byte inside, a message cut short.
  static std::optional<GsStandinMessage> decode(std::span<const std::uint8_t> bytes);
  // The DT1 message that carries `data` from `address` on.
  static std::vector<std::uint8_t> dataSet(std::uint8_t device, GsAddress address,
                                           std::span<const std::uint8_t> data);
};

}  // namespace gsod::test
