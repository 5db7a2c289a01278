#pragma once
#include <cstdint>
#include <vector>

#include "gs/GsPart.h"

namespace gsod {

// Which of the sixteen parts go through the insertion effect.
class PartSet {
 public:
  constexpr PartSet() = default;
  static constexpr PartSet of(std::initializer_list<int> partNumbers) {
    PartSet s;
    for (int n : partNumbers) s.set(GsPart(n), true);
    return s;
  }

  constexpr bool has(GsPart part) const { return (bits_ >> part.index()) & 1u; }
  constexpr void set(GsPart part, bool on) {
    const auto bit = static_cast<std::uint16_t>(1u << part.index());
    bits_ = static_cast<std::uint16_t>(on ? bits_ | bit : bits_ & ~bit);
  }
  constexpr bool empty() const { return bits_ == 0; }
  // In part order.
  std::vector<GsPart> parts() const {
    std::vector<GsPart> out;
    for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n)
      if (has(GsPart(n))) out.push_back(GsPart(n));
    return out;
  }

  constexpr bool operator==(const PartSet&) const = default;

 private:
  std::uint16_t bits_ = 0;
};

}  // namespace gsod
