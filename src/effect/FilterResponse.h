#pragma once
#include "effect/CurveFilter.h"

namespace gsod {

// A filter with its values: corner or centre frequency, gain, Q.
struct FilterBand {
  FilterKind kind = FilterKind::Peak;
  double hz = 0;
  double gainDb = 0;
  double q = 0;
};

// The textbook magnitude response of the Audio EQ Cookbook's filters,
// taken from their analog prototypes, so it holds across the whole audio
// band whatever the module's sample rate.
class FilterResponse {
 public:
  // The Q of a filter without a setting for it: a maximally flat pole pair,
  // which for a shelf is the cookbook's slope S = 1.
  static constexpr double kTextbookQ = 0.70710678118654752;

  // The filter's gain in dB at `hz`.
  static double gainDb(const FilterBand& filter, double hz);
};

}  // namespace gsod
