#include "app/ValueReadouts.h"

#include <string>

#include "app/FormControls.h"
#include "tone/ToneSelection.h"
#include "effect/Readout.h"

namespace gsod {

namespace {

QLabel* makeReadout(const QLabel* caption, const QScrollBar* slider, int number) {
  QLabel* readout = makeReadoutLabel(caption, slider);
  readout->setObjectName(QStringLiteral("Readout%1").arg(number));
  readout->show();
  return readout;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ValueReadouts::ValueReadouts(const MainWindowUi& ui, const EffectType& type,
                             const EffectCatalog& catalog)
    : ui_(ui), type_(type), catalog_(catalog) {
  for (std::size_t i = 0; i < ui.effectSliders.size(); ++i)
    effect_.push_back(makeReadout(ui.effectCaptions[i], ui.effectSliders[i], static_cast<int>(i) + 1));
  sourcePan_ = makeReadout(ui.sourcePanCaption, ui.sourcePanSlider,
                           static_cast<int>(ui.effectSliders.size()) + 1);
  showSound(EffectSound::initial(type, catalog));
  showSourcePan(ToneSelection::kCentrePan);
}

QLabel* ValueReadouts::effect(std::uint8_t offset) const {
  for (std::size_t i = 0; i < ui_.effectOffsets.size(); ++i)
    if (ui_.effectOffsets[i] == offset) return effect_[i];
  return nullptr;
}

void ValueReadouts::showSound(const EffectSound& sound) {
  for (std::size_t i = 0; i < effect_.size(); ++i) {
    const std::uint8_t offset = ui_.effectOffsets[i];
    effect_[i]->setText(text(catalog_.param(type_, offset)->valueText(sound.value(offset))));
  }
}

void ValueReadouts::showSourcePan(int pan) { sourcePan_->setText(text(panText(pan))); }

}  // namespace gsod
