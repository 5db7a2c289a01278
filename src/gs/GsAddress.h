#pragma once
#include <array>
#include <compare>
#include <cstdint>

namespace gsod {

// A GS address: three 7-bit bytes, high to low, 21 bits in all. Roland
// addresses count in 7-bit digits, so 40 03 7F + 1 is 40 04 00.
class GsAddress {
 public:
  static constexpr int kDigitBits = 7;
  static constexpr std::uint32_t kDigitMask = 0x7F;
  static constexpr std::uint32_t kLast = (1u << (3 * kDigitBits)) - 1;

  constexpr GsAddress() = default;
  constexpr GsAddress(std::uint8_t high, std::uint8_t mid, std::uint8_t low)
      : value_(((std::uint32_t{high} & kDigitMask) << (2 * kDigitBits)) |
               ((std::uint32_t{mid} & kDigitMask) << kDigitBits) | (std::uint32_t{low} & kDigitMask)) {}

  // The 21-bit number; higher bits are dropped.
  static constexpr GsAddress fromValue(std::uint32_t value) {
    GsAddress a;
    a.value_ = value & kLast;
    return a;
  }

  constexpr std::uint32_t value() const { return value_; }
  constexpr std::uint8_t high() const { return digit(2); }
  constexpr std::uint8_t mid() const { return digit(1); }
  constexpr std::uint8_t low() const { return digit(0); }
  constexpr std::array<std::uint8_t, 3> bytes() const { return {high(), mid(), low()}; }

  // The address `offset` places on; past 7F 7F 7F it wraps round, as the
  // 21-bit field does.
  constexpr GsAddress plus(std::uint32_t offset) const { return fromValue(value_ + offset); }

  constexpr auto operator<=>(const GsAddress&) const = default;

 private:
  constexpr std::uint8_t digit(int n) const {
    return static_cast<std::uint8_t>((value_ >> (n * kDigitBits)) & kDigitMask);
  }

  std::uint32_t value_ = 0;
};

}  // namespace gsod
