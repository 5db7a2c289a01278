#pragma once

namespace gsod {

// The window asks for "ＭＳ Ｐゴシック", which only exists on Windows.
// Maps it (and its fixed-pitch sibling) to the Japanese gothic faces
// found on Linux desktops. Call before any widget is created.
void installJapaneseFontSubstitutions();

}  // namespace gsod
