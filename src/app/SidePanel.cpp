#include "app/SidePanel.h"

#include <QEvent>
#include <algorithm>

namespace gsod {

SidePanel::SidePanel(int width, QWidget* window) : QWidget(window), window_(window), width_(width) {}

QPushButton* SidePanel::makeButton(const char* name, const QString& text, int column) {
  const int buttonWidth = (width_ - (kButtonCount - 1) * kGap) / kButtonCount;
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(column * (buttonWidth + kGap), kButtonTop, buttonWidth, kButtonHeight);
  return button;
}

void SidePanel::followWindow() {
  resize(width_, heightInWindow());
  window_->installEventFilter(this);
  hide();
}

void SidePanel::makeRoom() {
  windowGrowth_ = std::max(0, x() + width_ + kWindowMargin - window_->width());
  window_->resize(window_->width() + windowGrowth_, window_->height());
}

void SidePanel::giveRoomBack() {
  window_->resize(window_->width() - windowGrowth_, window_->height());
  windowGrowth_ = 0;
}

int SidePanel::heightInWindow() const { return std::max(kListTop, window_->height() - kTop - kWindowMargin); }

bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) resize(width_, heightInWindow());
  return QWidget::eventFilter(watched, event);
}

void SidePanel::resizeEvent(QResizeEvent* event) {
  if (list_) list_->setGeometry(0, kListTop, width(), height() - kListTop);
  QWidget::resizeEvent(event);
}

}  // namespace gsod
