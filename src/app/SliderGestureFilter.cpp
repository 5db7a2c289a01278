#include "app/SliderGestureFilter.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "editor/Editor.h"

namespace gsod {

SliderGestureFilter::SliderGestureFilter(QScrollBar* bar, Editor& editor)
    : QObject(bar), editor_(editor) {}

void SliderGestureFilter::install(QScrollBar* bar, Editor& editor) {
  bar->installEventFilter(new SliderGestureFilter(bar, editor));
}

bool SliderGestureFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress: editor_.beginGesture(); break;
    case QEvent::KeyRelease:
      // X11 reports auto-repeat as release+press pairs: the key is still down.
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) editor_.endGesture();
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut: editor_.endGesture(); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace gsod
