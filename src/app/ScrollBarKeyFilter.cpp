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

constexpr std::array<KeyAction, 2> kKeyActions{{
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepSub},
}};

// Page Up/Down and Shift with an arrow move by this much, for the coarse
// part of a move; the plain arrows stay at one.
constexpr int kCoarseStep = 10;

// The coarse step a key asks for: -1, +1 or 0 for none.
int coarseDirection(const QKeyEvent& key) {
  const bool shift = key.modifiers() & Qt::ShiftModifier;
  switch (key.key()) {
    case Qt::Key_PageUp: return 1;
    case Qt::Key_PageDown: return -1;
    case Qt::Key_Left: return shift ? -1 : 0;
    case Qt::Key_Right: return shift ? 1 : 0;
    default: return 0;
  }
}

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
  if (const int direction = coarseDirection(*key)) {
    bar_->setValue(std::clamp(bar_->value() + direction * kCoarseStep, bar_->minimum(), bar_->maximum()));
    return true;
  }
  const auto* found = std::find_if(kKeyActions.begin(), kKeyActions.end(),
                                   [&](const KeyAction& k) { return k.key == key->key(); });
  if (found == kKeyActions.end()) return false;
  bar_->triggerAction(found->action);
  return true;
}

}  // namespace gsod
