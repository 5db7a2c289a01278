#pragma once
#include <vector>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "effect/FilterResponse.h"

namespace gsod {

// The textbook frequency response of a type's filters at a sound's
// settings: the filters its `curve` lines name, in series.
class ResponseCurve {
 public:
  ResponseCurve() = default;
  // Each value read through its setting's readout, as the window shows
  // it. A filter whose frequency reads as no number (Bypass) or whose kind
  // setting chooses none is left out.
  static ResponseCurve of(const EffectType& type, const EffectCatalog& catalog, const EffectSound& sound);

  const std::vector<FilterBand>& filters() const { return filters_; }
  // The sum of the filters' gains in dB at `hz`; 0 with no filter.
  double gainDb(double hz) const;

 private:
  std::vector<FilterBand> filters_;
};

}  // namespace gsod
