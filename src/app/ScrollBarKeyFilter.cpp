#include "app/ScrollBarKeyFilter.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace gsod {

ScrollBarKeyFilter::ScrollBarKeyFilter(QScrollBar* bar) : QObject(bar), bar_(bar) {}

void ScrollBarKeyFilter::install(QScrollBar* bar) {
  bar->setInvertedControls(false);  // Left decreases, Right increases
  bar->installEventFilter(new ScrollBarKeyFilter(bar));
}

bool ScrollBarKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  QAbstractSlider::SliderAction action;
  switch (key->key()) {
    case Qt::Key_Up:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Down:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    default:
      return false;
  }
  bar_->triggerAction(action);
  return true;
}

}  // namespace gsod
