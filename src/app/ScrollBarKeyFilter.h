#pragma once
#include <QObject>

class QScrollBar;

namespace gsod {

// Gives a horizontal QScrollBar the key and wheel behaviour of a
// focusable scroll bar control: Up and Page Up decrease, Down and
// Page Down increase (Qt ties them to the control inversion, which
// Left/Right need off), and the mouse wheel moves nothing.
class ScrollBarKeyFilter : public QObject {
  Q_OBJECT

 public:
  // Installs a filter owned by `bar`.
  static void install(QScrollBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ScrollBarKeyFilter(QScrollBar* bar);
  QScrollBar* bar_;
};

}  // namespace gsod
