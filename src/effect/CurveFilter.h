#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace gsod {

enum class FilterKind { LowShelf, HighShelf, Peak, LowPass, HighPass };

// One filter of a type's response curve, as its `curve` line names it:
// the settings (offsets in the effect block) that give its kind,
// frequency, gain and Q, or the fixed values standing in for them.
struct CurveFilter {
  FilterKind kind = FilterKind::Peak;
  // When set, this setting chooses the kind, one entry per raw value from
  // 0 (none: the filter is off).
  std::optional<std::uint8_t> kindOffset;
  std::vector<std::optional<FilterKind>> kindByValue;
  std::optional<std::uint8_t> frequencyOffset;
  double fixedHz = 0;
  std::optional<std::uint8_t> gainOffset;
  // None: the textbook's Q for the kind.
  std::optional<std::uint8_t> qOffset;
};

}  // namespace gsod
