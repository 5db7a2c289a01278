#include "app/EffectPage.h"

#include <QSignalBlocker>
#include <algorithm>

#include "app/ControllerMenu.h"
#include "app/FormControls.h"
#include "app/SliderGestureFilter.h"
#include "app/ValueEntry.h"
#include "effect/Readout.h"

namespace gsod {

namespace {

// The designed page's measures: boxes across 721 pixels, rows 40 apart,
// captions 16 above their sliders.
constexpr int kPageWidth = 721;
constexpr int kPageHeight = 265;
constexpr int kColumns = 4;
constexpr int kRowsPerColumn = 6;
constexpr int kColumnWidth = kPageWidth / kColumns;
constexpr int kBoxGap = 8;
constexpr int kRowPitch = 40;
constexpr int kFirstSliderTop = 32;
constexpr int kCaptionAbove = 16;
constexpr int kRowLeft = 16;
constexpr int kSliderWidth = 150;
constexpr int kSliderHeight = 17;
constexpr int kSourcePanMax = 127;

int columnsFor(std::size_t rows) {
  return static_cast<int>((rows + kRowsPerColumn - 1) / kRowsPerColumn);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

EffectPage::EffectPage(Editor& editor, const EffectType& type, QWidget* parent)
    : QWidget(parent), editor_(editor), type_(type) {
  setObjectName(QStringLiteral("effectPage"));
  resize(kPageWidth, kPageHeight);
  const EffectCatalog& catalog = editor.catalog();

  // One box per group while the groups fit side by side, else one box of
  // every row; the source pan ends the last box.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> boxes;
  for (const EffectGroup& g : type.groups) boxes.emplace_back(g.name, g.offsets);
  if (boxes.empty()) boxes.emplace_back(type.name, std::vector<std::uint8_t>{});
  int columns = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    columns += columnsFor(boxes[i].second.size() + (i + 1 == boxes.size() ? 1 : 0));
  if (columns > kColumns) {
    std::vector<std::uint8_t> all = catalog.shownOffsets(type);
    boxes.assign(1, {type.name, all});
  }

  int column = 0;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    const bool last = b + 1 == boxes.size();
    const auto& [name, offsets] = boxes[b];
    const int span = std::min(kColumns - column, columnsFor(offsets.size() + (last ? 1 : 0)));
    auto* box = makeGroup(this, "effectPageGroup", text(name));
    box->setObjectName(QStringLiteral("effectPageGroup%1").arg(b + 1));
    box->setGeometry(column * kColumnWidth, 0, span * kColumnWidth - kBoxGap, kPageHeight);
    styleGroup(box);
    groups_.push_back(box);
    std::size_t r = 0;
    for (; r < offsets.size(); ++r) {
      const EffectSetting& s = *catalog.param(type, offsets[r]);
      Row row = makeRow(box, static_cast<int>(r) / kRowsPerColumn, static_cast<int>(r) % kRowsPerColumn,
                        text(s.caption), s.min, s.max);
      row.offset = s.offset;
      row.slider->setObjectName(QStringLiteral("effectSlider%1").arg(s.offset, 2, 16, QLatin1Char('0')).toUpper());
      if (s.control)
        row.slider->setToolTip(tr("Moved by control source %1 as well").arg(s.control));
      connect(row.slider, &QScrollBar::valueChanged, this,
              [this, offset = s.offset](int value) { editor_.setParameter(offset, value); });
      SliderGestureFilter::install(row.slider, editor_);
      ControllerMenu::attach(row.slider, editor_.input(), s.offset);
      ValueEntry::attach(row.slider, row.readout, [this, offset = s.offset](const std::string& typed) {
        return editor_.typeParameter(offset, typed);
      });
      rows_.push_back(row);
    }
    if (last) {
      sourcePan_ = makeRow(box, static_cast<int>(r) / kRowsPerColumn, static_cast<int>(r) % kRowsPerColumn,
                           QStringLiteral("Source Pan"), 0, kSourcePanMax);
      sourcePan_.slider->setObjectName(QStringLiteral("effectPageSourcePan"));
      connect(sourcePan_.slider, &QScrollBar::valueChanged, this,
              [this](int pan) { editor_.setSourcePan(pan); });
      ValueEntry::attach(sourcePan_.slider, sourcePan_.readout,
                         [this](const std::string& typed) { return editor_.typeSourcePan(typed); });
    }
    column += span;
  }
  // Tab walks the rows in the order they read.
  for (std::size_t i = 1; i < rows_.size(); ++i) setTabOrder(rows_[i - 1].slider, rows_[i].slider);
  if (!rows_.empty()) setTabOrder(rows_.back().slider, sourcePan_.slider);
  showSound(editor.sound());
  showSourcePan(editor.tone().pan);
}

EffectPage::Row EffectPage::makeRow(QGroupBox* box, int column, int row, const QString& caption, int min,
                                    int max) {
  Row r;
  const int left = kRowLeft + column * kColumnWidth;
  const int top = kFirstSliderTop + row * kRowPitch;
  r.caption = makeLabel(box, "effectPageCaption", caption);
  placeLabel(r.caption, left, top - kCaptionAbove, 0);
  r.slider = makeSlider(box, 0, max, min);
  r.slider->setMinimum(min);
  r.slider->setGeometry(left, top, kSliderWidth, kSliderHeight);
  r.readout = makeReadoutLabel(r.caption, r.slider);
  r.readout->setObjectName(QStringLiteral("effectPageReadout"));
  return r;
}

void EffectPage::showSound(const EffectSound& sound) {
  for (const Row& row : rows_) {
    const int value = sound.value(row.offset);
    {
      const QSignalBlocker block(row.slider);
      row.slider->setValue(value);
    }
    row.readout->setText(text(editor_.catalog().param(type_, row.offset)->valueText(value)));
  }
}

void EffectPage::showSourcePan(int pan) {
  {
    const QSignalBlocker block(sourcePan_.slider);
    sourcePan_.slider->setValue(pan);
  }
  sourcePan_.readout->setText(text(panText(pan)));
}

QScrollBar* EffectPage::slider(std::uint8_t offset) const {
  for (const Row& row : rows_)
    if (row.offset == offset) return row.slider;
  return nullptr;
}

QLabel* EffectPage::readout(std::uint8_t offset) const {
  for (const Row& row : rows_)
    if (row.offset == offset) return row.readout;
  return nullptr;
}

}  // namespace gsod
