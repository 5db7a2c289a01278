#include "app/ValueReadouts.h"

#include <string>

#include "editor/ToneSelection.h"
#include "patch/ValueReadout.h"

namespace gsod {

namespace {

// Space between a caption's text and its readout.
constexpr int kCaptionGap = 4;

QLabel* makeReadout(const QLabel* caption, const QScrollBar* slider, int number) {
  auto* readout = new QLabel(caption->parentWidget());
  readout->setObjectName(QStringLiteral("Readout%1").arg(number));
  readout->setTextFormat(Qt::PlainText);
  readout->setAlignment(Qt::AlignRight | Qt::AlignTop);
  readout->setFocusPolicy(Qt::NoFocus);
  const int left = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) +
                   kCaptionGap;
  const int right = slider->geometry().right();
  readout->setGeometry(left, caption->y(), right - left + 1, caption->height());
  readout->show();
  return readout;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ValueReadouts::ValueReadouts(const MainWindowUi& ui) {
  for (std::size_t i = 0; i < kEffectParamCount; ++i)
    effect_[i] = makeReadout(ui.effectCaptions[i], ui.effectSliders[i], static_cast<int>(i) + 1);
  sourcePan_ = makeReadout(ui.sourcePanCaption, ui.sourcePanSlider,
                           static_cast<int>(kEffectParamCount) + 1);
  showSound(EffectSound::initial());
  showSourcePan(ToneSelection::kCentrePan);
}

void ValueReadouts::showSound(const EffectSound& sound) {
  for (std::size_t i = 0; i < kEffectParamCount; ++i)
    effect_[i]->setText(text(effectValueText(static_cast<EffectParam>(i), sound.values[i])));
}

void ValueReadouts::showSourcePan(int pan) { sourcePan_->setText(text(panText(pan))); }

}  // namespace gsod
