#pragma once
#include <QString>
#include <functional>

namespace gsod {

// The window asks for "ＭＳ Ｐゴシック" (Japanese Windows has it). Where it
// is missing, the first installed of these stands in: Windows' own
// Japanese UI faces in the order of their age (MS UI Gothic shares its
// design, Meiryo came with Vista, Yu Gothic with 8.1 and is on every
// Windows 10 and later), then the Japanese faces of Linux desktops.
// An empty result leaves Qt's default face, whose fallbacks find the
// Japanese glyphs if any face has them.
QString japaneseStandIn(const std::function<bool(const QString& family)>& installed);

// The same for the fixed-pitch "ＭＳ ゴシック".
QString fixedJapaneseStandIn(const std::function<bool(const QString& family)>& installed);

// Puts the stand-ins in place for this system's fonts. Call before any
// widget is created.
void installJapaneseFontSubstitutions();

}  // namespace gsod
