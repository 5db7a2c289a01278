#include "app/ScrollBarKeyFilter.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>

namespace gsod {

namespace {

// The keys this filter takes over from QScrollBar, and what each does.
struct KeyAction {
  int key;
  QAbstractSlider::SliderAction action;
};

constexpr std::array<KeyAction, 4> kKeyActions{{
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
}};

}  // namespace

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
  const auto* found = std::find_if(kKeyActions.begin(), kKeyActions.end(),
                                   [&](const KeyAction& k) { return k.key == key->key(); });
  if (found == kKeyActions.end()) return false;
  bar_->triggerAction(found->action);
  return true;
}

}  // namespace gsod
