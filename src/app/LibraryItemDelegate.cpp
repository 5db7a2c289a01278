#include "app/LibraryItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace gsod {

namespace {

constexpr int kTypeGap = 8;
constexpr int kTypeRightMargin = 4;

}  // namespace

void LibraryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QString type = index.data(kTypeRole).toString();
  if (type.isEmpty()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // The name gives way to the type: the type says what the sound is.
  const int typeWidth = std::min(item.fontMetrics.horizontalAdvance(type), item.rect.width() / 2);
  QStyleOptionViewItem name = item;
  name.rect.setRight(item.rect.right() - typeWidth - kTypeGap - kTypeRightMargin);
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  // The row's background across the whole width, then the name in its part.
  QStyleOptionViewItem background = item;
  background.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, item.widget);
  name.backgroundBrush = Qt::NoBrush;
  name.state &= ~QStyle::State_HasFocus;
  style->drawControl(QStyle::CE_ItemViewItem, &name, painter, item.widget);
  const QRect typePlace(name.rect.right() + kTypeGap, item.rect.top(), typeWidth, item.rect.height());
  const bool selected = item.state & QStyle::State_Selected;
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
  painter->drawText(typePlace, Qt::AlignRight | Qt::AlignVCenter,
                    item.fontMetrics.elidedText(type, Qt::ElideRight, typeWidth));
  painter->restore();
}

}  // namespace gsod
