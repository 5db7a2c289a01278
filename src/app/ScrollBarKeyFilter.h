#pragma once
#include <QObject>

class QScrollBar;

namespace gsod {

// Gives a horizontal QScrollBar the keys of a slider, not a scroll bar:
// Up and Page Up raise the value, Down and Page Down lower it (Qt ties
// them to the control inversion, which Left/Right need off), and the
// mouse wheel moves nothing.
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
