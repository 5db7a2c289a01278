#pragma once
#include <algorithm>
#include <cstdint>

#include "gs/GsAddress.h"

namespace gsod {

// One of the sixteen parts, 1..16 (held to that range). Part n listens on
// channel n by default. Its parameters live in block x of 40 1x .. and
// 40 4x ..: parts 1..9 are blocks 1..9, part 10 (drums) block 0 and parts
// 11..16 blocks A..F.
class GsPart {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kCount = 16;
  static constexpr int kDrumPart = 10;

  constexpr GsPart() = default;
  constexpr explicit GsPart(int number) : number_(std::clamp(number, kFirst, kCount)) {}

  static constexpr GsPart fromBlock(std::uint8_t block) {
    const int b = block & kBlockMask;
    if (b == 0) return GsPart(kDrumPart);
    return GsPart(b < kDrumPart ? b : b + 1);
  }

  constexpr int number() const { return number_; }
  constexpr int index() const { return number_ - kFirst; }
  // 0-based, as a status byte carries it.
  constexpr int channel() const { return number_ - kFirst; }
  constexpr std::uint8_t block() const {
    if (number_ == kDrumPart) return 0;
    return static_cast<std::uint8_t>(number_ < kDrumPart ? number_ : number_ - 1);
  }
  // Whether this part goes through the insertion effect: 40 4x 22.
  constexpr GsAddress effectAssignAddress() const {
    return GsAddress(kPartHigh, static_cast<std::uint8_t>(kAssignMidBase | block()), kAssignLow);
  }

  constexpr bool operator==(const GsPart&) const = default;

 private:
  static constexpr std::uint8_t kBlockMask = 0x0F;
  static constexpr std::uint8_t kPartHigh = 0x40;
  static constexpr std::uint8_t kAssignMidBase = 0x40;
  static constexpr std::uint8_t kAssignLow = 0x22;

  int number_ = kFirst;
};

}  // namespace gsod
