#include "app/ValueEntry.h"

#include <QKeyEvent>

namespace gsod {

ValueEntry* ValueEntry::attach(QScrollBar* slider, QLabel* readout, Apply apply) {
  auto* entry = new ValueEntry(slider, readout, std::move(apply));
  slider->installEventFilter(entry);
  readout->installEventFilter(entry);
  readout->setToolTip(tr("Double-click to type a value"));
  return entry;
}

ValueEntry::ValueEntry(QScrollBar* slider, QLabel* readout, Apply apply)
    : QObject(slider), slider_(slider), readout_(readout), apply_(std::move(apply)) {}

void ValueEntry::open() {
  if (edit_) return;
  edit_ = new QLineEdit(readout_->parentWidget());
  edit_->setObjectName(QStringLiteral("valueEntry"));
  edit_->setText(readout_->text());
  edit_->setAlignment(Qt::AlignRight);
  // Over the readout alone: the caption stays readable beside it.
  edit_->setGeometry(readout_->x(), readout_->y(), readout_->width(), slider_->y() - readout_->y());
  edit_->selectAll();
  edit_->installEventFilter(this);
  edit_->show();
  edit_->setFocus();
}

void ValueEntry::submit() {
  if (!edit_) return;
  if (!apply_(edit_->text().toStdString())) return;
  close(true);
}

void ValueEntry::close(bool focusSlider) {
  if (!edit_) return;
  QLineEdit* edit = edit_;
  edit_ = nullptr;
  edit->hide();
  edit->deleteLater();
  if (focusSlider) slider_->setFocus();
}

bool ValueEntry::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == readout_ && type == QEvent::MouseButtonDblClick) {
    open();
    return true;
  }
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == slider_ && enter) {
      open();
      return true;
    }
    if (watched == edit_ && enter) {
      submit();
      return true;
    }
    if (watched == edit_ && key == Qt::Key_Escape) {
      close(true);
      return true;
    }
  }
  // Focus gone elsewhere (a click away): it stays there.
  if (watched == edit_ && type == QEvent::FocusOut) close(false);
  return QObject::eventFilter(watched, event);
}

}  // namespace gsod
