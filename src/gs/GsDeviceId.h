#pragma once
#include <algorithm>
#include <cstdint>

namespace gsod {

// A module's GS device ID as its panel shows it, 17..32, and the byte that
// carries it in an exclusive message, 10h..1Fh. Anything outside is held
// to the nearest end, so a value from a settings file or a caller always
// addresses a device. 7Fh (every device) is accepted when reading.
class GsDeviceId {
 public:
  static constexpr int kFirst = 17;
  static constexpr int kLast = 32;
  static constexpr std::uint8_t kFirstByte = 0x10;
  static constexpr std::uint8_t kLastByte = 0x1F;
  static constexpr std::uint8_t kBroadcastByte = 0x7F;

  constexpr GsDeviceId() = default;
  constexpr explicit GsDeviceId(int number) : number_(std::clamp(number, kFirst, kLast)) {}

  static constexpr GsDeviceId fromByte(std::uint8_t byte) {
    return GsDeviceId(kFirst + (std::clamp(byte, kFirstByte, kLastByte) - kFirstByte));
  }
  // What a reader takes as meant for this program's module.
  static constexpr bool isAcceptedByte(std::uint8_t byte) {
    return (byte >= kFirstByte && byte <= kLastByte) || byte == kBroadcastByte;
  }

  constexpr int number() const { return number_; }
  constexpr std::uint8_t byte() const {
    return static_cast<std::uint8_t>(kFirstByte + (number_ - kFirst));
  }

  constexpr bool operator==(const GsDeviceId&) const = default;

 private:
  int number_ = kFirst;
};

}  // namespace gsod
