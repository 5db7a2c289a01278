#pragma once
#include <QIcon>
#include <functional>

class QPainter;

namespace gsod {

// A small icon drawn in code rather than looked up in the icon theme: the
// theme's first lookup took longer than building the rest of the window,
// delaying its first paint. `draw` paints on a 16x16 logical square; it is
// rendered at twice that so it stays sharp on a high-density screen.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw);

}  // namespace gsod
