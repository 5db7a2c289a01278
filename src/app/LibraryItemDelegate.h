#pragma once
#include <QStyledItemDelegate>

namespace gsod {

// A library entry: its name, and right of it, quieter, the effect type
// its file holds (kTypeRole; none for a file without a type message).
class LibraryItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kTypeRole = Qt::UserRole + 1;

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace gsod
