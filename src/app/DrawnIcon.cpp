#include "app/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace gsod {

namespace {
constexpr int kIconSide = 16;
constexpr qreal kIconDrawScale = 2.0;
}  // namespace

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
  const int side = static_cast<int>(kIconSide * kIconDrawScale);
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kIconDrawScale, kIconDrawScale);
  draw(painter);
  painter.end();
  pixmap.setDevicePixelRatio(kIconDrawScale);
  return QIcon(pixmap);
}

}  // namespace gsod
