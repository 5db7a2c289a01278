#include "app/ControllerRow.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <algorithm>

#include "app/SliderGestureFilter.h"

namespace gsod {

namespace {

constexpr int kRowHeight = 22;
constexpr int kSliderHeight = 17;
constexpr int kSourceLabelWidth = 100;
constexpr int kSourceListWidth = 64;
constexpr int kDepthSliderWidth = 110;
constexpr int kDepthReadoutWidth = 44;
constexpr int kSendEqWidth = 90;
constexpr int kGap = 6;
// The row ends where the monitor below it does: a longer caption (the
// Japanese one) takes its room from the depth sliders.
constexpr int kRowWidth = 804;
// The controls' order in the description: source, depth, source, depth, EQ.
constexpr std::size_t kSettingsPerSource = 2;
constexpr std::size_t kSendEqIndex = 4;

QString text(const std::string& s) { return QString::fromStdString(s); }

// The row's captions and the word for no source are the user's language;
// controller numbers read the same in both.
QString translatedText(const std::string& s) { return QCoreApplication::translate("EffectData", s.c_str()); }

}  // namespace

ControllerRow::ControllerRow(Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), offsets_(editor.catalog().controls()) {
  setObjectName(QStringLiteral("controllerRow"));
  int x = 0;
  for (std::size_t i = 0; i < kSources; ++i) {
    const std::uint8_t sourceOffset = offsets_[i * kSettingsPerSource];
    const std::uint8_t depthOffset = offsets_[i * kSettingsPerSource + 1];
    const EffectSetting& source = setting(sourceOffset);
    const QString number = QString::number(i + 1);

    auto* label = new QLabel(translatedText(source.caption), this);
    const int labelWidth =
        std::max(kSourceLabelWidth, label->fontMetrics().horizontalAdvance(label->text()) + kGap);
    label->setGeometry(x, 0, labelWidth, kRowHeight);
    x += labelWidth;
    const int perSource = (kRowWidth - kSendEqWidth) / static_cast<int>(kSources);
    const int sliderWidth = std::min(kDepthSliderWidth, perSource - labelWidth - kSourceListWidth -
                                                            kDepthReadoutWidth - kGap * 3);
    QComboBox* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("controlSource") + number);
    for (int v = source.min; v <= source.max; ++v) list->addItem(translatedText(source.valueText(v)));
    list->setGeometry(x, 0, kSourceListWidth, kRowHeight);
    x += kSourceListWidth + kGap;
    sourceLists[i] = list;
    connect(list, &QComboBox::activated, this, [this, sourceOffset](int position) {
      editor_.setParameter(sourceOffset, setting(sourceOffset).min + position);
    });

    const EffectSetting& depth = setting(depthOffset);
    QScrollBar* slider = new QScrollBar(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("controlDepth") + number);
    slider->setRange(depth.min, depth.max);
    slider->setPageStep(1);
    slider->setToolTip(translatedText(depth.caption));
    slider->setGeometry(x, (kRowHeight - kSliderHeight) / 2, sliderWidth, kSliderHeight);
    x += sliderWidth;
    depthSliders[i] = slider;
    SliderGestureFilter::install(slider, editor_);
    connect(slider, &QScrollBar::valueChanged, this,
            [this, depthOffset](int value) { editor_.setParameter(depthOffset, value); });

    QLabel* readout = new QLabel(this);
    readout->setObjectName(QStringLiteral("controlDepthReadout") + number);
    readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readout->setGeometry(x, 0, kDepthReadoutWidth, kRowHeight);
    x += kDepthReadoutWidth + kGap * 2;
    depthReadouts[i] = readout;
  }
  const std::uint8_t eqOffset = offsets_[kSendEqIndex];
  sendEqSwitch = new QCheckBox(translatedText(setting(eqOffset).caption), this);
  sendEqSwitch->setObjectName(QStringLiteral("sendEqSwitch"));
  sendEqSwitch->setGeometry(x, 0, kSendEqWidth, kRowHeight);
  x += kSendEqWidth;
  connect(sendEqSwitch, &QCheckBox::toggled, this,
          [this, eqOffset](bool on) { editor_.setParameter(eqOffset, on ? 1 : 0); });
  resize(x, kRowHeight);
  showState();
}

const EffectSetting& ControllerRow::setting(std::uint8_t offset) const {
  return *editor_.catalog().param(editor_.effectType(), offset);
}

void ControllerRow::showState() {
  const EffectSound& sound = editor_.sound();
  for (std::size_t i = 0; i < kSources; ++i) {
    const std::uint8_t sourceOffset = offsets_[i * kSettingsPerSource];
    const std::uint8_t depthOffset = offsets_[i * kSettingsPerSource + 1];
    {
      const QSignalBlocker block(sourceLists[i]);
      sourceLists[i]->setCurrentIndex(sound.value(sourceOffset) - setting(sourceOffset).min);
    }
    {
      const QSignalBlocker block(depthSliders[i]);
      depthSliders[i]->setValue(sound.value(depthOffset));
    }
    depthReadouts[i]->setText(text(setting(depthOffset).valueText(sound.value(depthOffset))));
  }
  const QSignalBlocker block(sendEqSwitch);
  sendEqSwitch->setChecked(sound.value(offsets_[kSendEqIndex]) != 0);
}

}  // namespace gsod
