// The filters' curves against what the cookbook says of them, each fact
// worked out here from its definition rather than from the program's
// formulas.
#include "effect/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gsod {
namespace {

constexpr double kTolerance = 0.01;  // dB
constexpr double kFlatQ = 0.70710678118654752;

const char* name(FilterKind kind) {
  switch (kind) {
    case FilterKind::LowShelf: return "low shelf";
    case FilterKind::HighShelf: return "high shelf";
    case FilterKind::Peak: return "peak";
    case FilterKind::LowPass: return "low-pass";
    case FilterKind::HighPass: return "high-pass";
  }
  return "?";
}

// Gain in dB of an amplitude ratio.
double db(double ratio) { return 20.0 * std::log10(ratio); }

struct Fact {
  const char* what;
  FilterBand filter;
  double hz;
  double expectedDb;
};

TEST(FilterResponse, TextbookFacts) {
  // A peak's gain falls to half (in dB) where f/f0 - f0/f = 1/Q, an
  // octave width of 2 asinh(1/2Q) / ln 2 around its centre.
  const auto halfGainAbove = [](double centre, double q) { return centre * std::exp(std::asinh(1 / (2 * q))); };
  const Fact facts[] = {
      {"peak at its centre", {FilterKind::Peak, 1000, 12, 0.5}, 1000, 12},
      {"cut at its centre", {FilterKind::Peak, 200, -12, 9.0}, 200, -12},
      {"narrow peak at its centre", {FilterKind::Peak, 6300, 5, 4.0}, 6300, 5},
      {"peak at its half-gain edge", {FilterKind::Peak, 1000, 12, 0.5}, halfGainAbove(1000, 0.5), 6},
      {"narrow cut at its half-gain edge", {FilterKind::Peak, 2500, -8, 9.0}, halfGainAbove(2500, 9.0), -4},
      {"peak far below", {FilterKind::Peak, 1000, 12, 2.0}, 1, 0},
      {"low shelf far below its corner", {FilterKind::LowShelf, 400, 9, kFlatQ}, 0.04, 9},
      {"low shelf at its corner", {FilterKind::LowShelf, 400, 9, kFlatQ}, 400, 4.5},
      {"low shelf cut at its corner", {FilterKind::LowShelf, 200, -12, kFlatQ}, 200, -6},
      {"low shelf far above its corner", {FilterKind::LowShelf, 400, 9, kFlatQ}, 4e6, 0},
      {"high shelf far above its corner", {FilterKind::HighShelf, 4000, -10, kFlatQ}, 4e7, -10},
      {"high shelf at its corner", {FilterKind::HighShelf, 4000, -10, kFlatQ}, 4000, -5},
      {"high shelf far below its corner", {FilterKind::HighShelf, 8000, 12, kFlatQ}, 0.8, 0},
      {"low-pass at its corner, Q 0.707", {FilterKind::LowPass, 630, 0, kFlatQ}, 630, db(std::sqrt(0.5))},
      {"low-pass at its corner, Q 2: gain Q", {FilterKind::LowPass, 630, 0, 2.0}, 630, db(2.0)},
      {"low-pass far below", {FilterKind::LowPass, 630, 0, kFlatQ}, 0.63, 0},
      // Two poles: 40 dB a decade, |H| = 1 / sqrt(1 + w^4) when Q = 1/sqrt 2.
      {"low-pass a decade above", {FilterKind::LowPass, 630, 0, kFlatQ}, 6300, db(1 / std::sqrt(1 + 1e4))},
      {"high-pass at its corner", {FilterKind::HighPass, 250, 0, kFlatQ}, 250, db(std::sqrt(0.5))},
      {"high-pass a decade below", {FilterKind::HighPass, 250, 0, kFlatQ}, 25, db(1 / std::sqrt(1 + 1e4))},
      {"high-pass far above", {FilterKind::HighPass, 250, 0, kFlatQ}, 2.5e5, 0},
  };
  for (const Fact& f : facts) EXPECT_NEAR(FilterResponse::gainDb(f.filter, f.hz), f.expectedDb, kTolerance) << f.what;
}

// A band at 0 dB leaves the sound as it is, at any frequency and Q.
TEST(FilterResponse, FlatAtZeroGain) {
  for (FilterKind kind : {FilterKind::LowShelf, FilterKind::HighShelf, FilterKind::Peak})
    for (double q : {0.5, kFlatQ, 9.0})
      for (double hz : {20.0, 199.0, 400.0, 1000.0, 4000.0, 20000.0})
        EXPECT_NEAR(FilterResponse::gainDb({kind, 400, 0, q}, hz), 0, 1e-9) << name(kind) << " Q " << q << " at " << hz;
}

// A cut mirrors the boost of the same size: the cookbook's peak and
// shelves swap numerator and denominator when the gain changes sign.
TEST(FilterResponse, CutMirrorsBoost) {
  for (FilterKind kind : {FilterKind::LowShelf, FilterKind::HighShelf, FilterKind::Peak})
    for (double hz : {30.0, 350.0, 1000.0, 2900.0, 15000.0}) {
      const double boost = FilterResponse::gainDb({kind, 1000, 7, 1.0}, hz);
      const double cut = FilterResponse::gainDb({kind, 1000, -7, 1.0}, hz);
      EXPECT_NEAR(boost, -cut, 1e-9) << name(kind) << " at " << hz;
    }
}

}  // namespace
}  // namespace gsod
