#include "app/ValueEntry.h"

#include <QKeyEvent>

#include "editor/ToneSelection.h"
#include "effect/TypedValue.h"

namespace gsod {

const EffectSetting& sourcePanSetting() {
  static const EffectSetting pan{0, "Source Pan", 0, ToneSelection::kMaxPan, ToneSelection::kCentrePan,
                                 Readout::parse("pan"), 0, false};
  return pan;
}

ValueEntry* ValueEntry::attach(QScrollBar* slider, QLabel* readout, const EffectSetting& setting,
                               std::function<void(int)> apply) {
  auto* entry = new ValueEntry(slider, readout, setting, std::move(apply));
  slider->installEventFilter(entry);
  readout->installEventFilter(entry);
  readout->setToolTip(tr("Double-click to type a value"));
  return entry;
}

ValueEntry::ValueEntry(QScrollBar* slider, QLabel* readout, const EffectSetting& setting,
                       std::function<void(int)> apply)
    : QObject(slider), slider_(slider), readout_(readout), setting_(setting), apply_(std::move(apply)) {}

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

void ValueEntry::close(bool applyTyped, bool focusSlider) {
  if (!edit_) return;
  QLineEdit* edit = edit_;
  edit_ = nullptr;
  const std::optional<int> value = applyTyped ? typedValue(setting_, edit->text().toStdString()) : std::nullopt;
  edit->hide();
  edit->deleteLater();
  if (focusSlider) slider_->setFocus();
  if (value) apply_(*value);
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
    if (watched == edit_ && (enter || key == Qt::Key_Escape)) {
      close(enter, true);
      return true;
    }
  }
  // Focus gone elsewhere (a click away): it stays there.
  if (watched == edit_ && type == QEvent::FocusOut) close(false, false);
  return QObject::eventFilter(watched, event);
}

}  // namespace gsod
