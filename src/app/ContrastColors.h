#pragma once
#include <QColor>
#include <QPalette>

namespace gsod {

// Colours picked from the palette so that a state reads at a glance in a
// light and a dark theme alike (WCAG 2 contrast ratios).
double contrastRatio(const QColor& a, const QColor& b);

// The palette's highlight, moved toward the button text until it stands
// off the button face by `ratio`.
QColor fillStandingOff(const QPalette& palette, double ratio);

// The highlighted text where it reads easily on `fill`, else black or white.
QColor textOn(const QPalette& palette, const QColor& fill);

}  // namespace gsod
