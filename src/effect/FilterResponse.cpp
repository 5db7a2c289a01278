#include "effect/FilterResponse.h"

#include <cmath>

namespace gsod {

namespace {

// H(s) = (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0), s = j w / w0.
struct Prototype {
  double b2, b1, b0, a2, a1, a0;
};

Prototype prototypeOf(const FilterBand& f) {
  const double a = std::pow(10.0, f.gainDb / 40.0);
  const double q = f.q > 0 ? f.q : FilterResponse::kTextbookQ;
  const double shelf = std::sqrt(a) / q;
  switch (f.kind) {
    case FilterKind::LowPass: return {0, 0, 1, 1, 1 / q, 1};
    case FilterKind::HighPass: return {1, 0, 0, 1, 1 / q, 1};
    case FilterKind::Peak: return {1, a / q, 1, 1, 1 / (a * q), 1};
    case FilterKind::LowShelf: return {a, a * shelf, a * a, a, shelf, 1};
    case FilterKind::HighShelf: return {a * a, a * shelf, a, 1, shelf, a};
  }
  return {1, 0, 1, 1, 0, 1};
}

}  // namespace

double FilterResponse::gainDb(const FilterBand& filter, double hz) {
  const Prototype p = prototypeOf(filter);
  const double w = hz / filter.hz;
  const double w2 = w * w;
  // |H(jw)|^2: real parts b0 - b2 w^2, imaginary b1 w (and likewise below).
  const double num = std::pow(p.b0 - p.b2 * w2, 2) + std::pow(p.b1 * w, 2);
  const double den = std::pow(p.a0 - p.a2 * w2, 2) + std::pow(p.a1 * w, 2);
  return 10.0 * std::log10(num / den);
}

}  // namespace gsod
