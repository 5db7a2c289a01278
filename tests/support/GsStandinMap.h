#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/GsStandinMessage.h"

namespace gsod::test {

// The part of a GS module's memory the stand-in module keeps, written
// from the owner's manuals (SC-8850 p.237, SK-50's MIDI implementation),
// not from the program:
//   40 03 00..40 03 1F  the insertion effect block: type (2 bytes),
//                       parameters 1-20 at 03..16, sends 17..19,
//                       control sources and depths 1B..1E, send EQ 1F
//   40 4x 22            a part's effect assign (00 bypass, 01 effect);
//                       block x is 1-9 for parts 1-9, 0 for part 10 and
//                       A-F for parts 11-16
// Writes to other addresses are dropped, except the GS reset
// (40 00 7F = 00), which brings back the power-on state.
class GsStandinMap {
 public:
  static constexpr int kParts = 16;
  static constexpr int kEffectBytes = 0x20;
  static constexpr int kParameters = 20;

  GsStandinMap();

  // Stores `data` from `address` on, a byte an address. Writing the
  // type's second byte (40 03 01) is a macro: it sets parameters 1-20 to
  // the type's defaults before the message's later bytes land.
  void write(GsAddress address, std::span<const std::uint8_t> data);
  // The bytes from `address` on: `size` of them, or fewer where the
  // effect block or the assign ends. Nothing when `address` is outside.
  std::optional<std::vector<std::uint8_t>> read(GsAddress address, std::uint32_t size) const;
  // One line per address, in address order:
  //   "40 03 00 = 00" ... "40 03 1F = 01", then "40 40 22 = 00" ... "40 4F 22 = 00"
  std::string dump() const;

 private:
  void reset();
  void applyTypeMacro();
  // Where the byte of `address` is kept; null outside the map.
  const std::uint8_t* slot(GsAddress address) const;
  std::uint8_t* slot(GsAddress address);
  // The address after the last one `address`'s region holds.
  static std::optional<GsAddress> regionEnd(GsAddress address);

  std::array<std::uint8_t, kEffectBytes> effect_{};
  std::array<std::uint8_t, kParts> assigns_{};  // by block x
};

}  // namespace gsod::test
