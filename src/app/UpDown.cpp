#include "app/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace gsod {

namespace {

// Spin-box-like repeat while an arrow is held down.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 50;

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType type) {
  auto* b = new QToolButton(parent);
  b->setArrowType(type);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRepeat(true);
  b->setAutoRepeatDelay(kRepeatDelayMs);
  b->setAutoRepeatInterval(kRepeatIntervalMs);
  // The pair must fit 15x20 px, far below a tool button's size hint.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return b;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(makeArrow(this, Qt::UpArrow)),
      down_(makeArrow(this, Qt::DownArrow)) {
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  setFocusPolicy(Qt::TabFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(up_);
  column->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
  connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  pos_ = std::clamp(pos_, min_, max_);
}

void UpDown::setWrap(bool wrap) { wrap_ = wrap; }

void UpDown::setPosition(int pos) { pos_ = std::clamp(pos, min_, max_); }

int UpDown::position() const { return pos_; }

void UpDown::setAssociate(QLineEdit* edit) {
  if (edit_ != nullptr) edit_->removeEventFilter(this);
  edit_ = edit;
  if (edit_ != nullptr) edit_->installEventFilter(this);
}

void UpDown::stepUp() { stepBy(1); }

void UpDown::stepDown() { stepBy(-1); }

void UpDown::stepBy(int delta) {
  int next = pos_ + delta;
  if (next > max_) next = wrap_ ? min_ : max_;
  if (next < min_) next = wrap_ ? max_ : min_;
  if (next == pos_) return;  // stopped at an end: nothing changes
  pos_ = next;
  if (edit_ != nullptr) edit_->setText(QString::number(pos_));
}

bool UpDown::handleKey(int key) {
  if (key == Qt::Key_Up) {
    stepUp();
    return true;
  }
  if (key == Qt::Key_Down) {
    stepDown();
    return true;
  }
  return false;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress &&
      isEnabled()) {
    if (handleKey(static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event->key())) QWidget::keyPressEvent(event);
}

}  // namespace gsod
