#include "effect/ResponseCurve.h"

#include <optional>

namespace gsod {

namespace {

std::optional<double> reading(const EffectType& type, const EffectCatalog& catalog, const EffectSound& sound,
                              std::uint8_t offset) {
  const EffectSetting* setting = catalog.param(type, offset);
  if (!setting) return std::nullopt;
  return setting->readout.number(sound.value(offset));
}

}  // namespace

ResponseCurve ResponseCurve::of(const EffectType& type, const EffectCatalog& catalog, const EffectSound& sound) {
  ResponseCurve curve;
  for (const CurveFilter& f : type.curves) {
    FilterBand band;
    band.kind = f.kind;
    if (f.kindOffset) {
      const auto chosen = static_cast<std::size_t>(sound.value(*f.kindOffset));
      if (chosen >= f.kindByValue.size() || !f.kindByValue[chosen]) continue;
      band.kind = *f.kindByValue[chosen];
    }
    const std::optional<double> hz =
        f.frequencyOffset ? reading(type, catalog, sound, *f.frequencyOffset) : std::optional(f.fixedHz);
    if (!hz || *hz <= 0) continue;
    band.hz = *hz;
    if (f.gainOffset) band.gainDb = reading(type, catalog, sound, *f.gainOffset).value_or(0);
    band.q = f.qOffset ? reading(type, catalog, sound, *f.qOffset).value_or(FilterResponse::kTextbookQ)
                       : FilterResponse::kTextbookQ;
    curve.filters_.push_back(band);
  }
  return curve;
}

double ResponseCurve::gainDb(double hz) const {
  double sum = 0;
  for (const FilterBand& f : filters_) sum += FilterResponse::gainDb(f, hz);
  return sum;
}

}  // namespace gsod
