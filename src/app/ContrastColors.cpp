#include "app/ContrastColors.h"

#include <algorithm>
#include <cmath>

namespace gsod {

namespace {

// sRGB to linear light, and the luminance weights, as WCAG 2 defines them.
constexpr double kLinearLimit = 0.03928;
constexpr double kLinearDivisor = 12.92;
constexpr double kGammaOffset = 0.055;
constexpr double kGammaDivisor = 1.055;
constexpr double kGamma = 2.4;
constexpr double kRed = 0.2126;
constexpr double kGreen = 0.7152;
constexpr double kBlue = 0.0722;
constexpr double kFlare = 0.05;
// Steps toward the button text when the highlight is too faint.
constexpr int kBlendSteps = 20;
// What text needs on its background to be read easily.
constexpr double kTextRatio = 4.5;

double linear(double channel) {
  return channel <= kLinearLimit ? channel / kLinearDivisor
                                 : std::pow((channel + kGammaOffset) / kGammaDivisor, kGamma);
}

double luminance(const QColor& c) {
  return kRed * linear(c.redF()) + kGreen * linear(c.greenF()) + kBlue * linear(c.blueF());
}

QColor blend(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + kFlare) / (std::min(la, lb) + kFlare);
}

QColor fillStandingOff(const QPalette& palette, double ratio) {
  const QColor face = palette.color(QPalette::Button);
  const QColor highlight = palette.color(QPalette::Highlight);
  const QColor text = palette.color(QPalette::ButtonText);
  for (int step = 0; step <= kBlendSteps; ++step) {
    const QColor fill = blend(highlight, text, static_cast<double>(step) / kBlendSteps);
    if (contrastRatio(fill, face) >= ratio) return fill;
  }
  return text;
}

QColor textOn(const QPalette& palette, const QColor& fill) {
  const QColor highlighted = palette.color(QPalette::HighlightedText);
  if (contrastRatio(highlighted, fill) >= kTextRatio) return highlighted;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return contrastRatio(black, fill) >= contrastRatio(white, fill) ? black : white;
}

}  // namespace gsod
