#include "app/EffectPage.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <algorithm>

#include "app/ControllerMenu.h"
#include "app/FormControls.h"
#include "app/SignalFlowStrip.h"
#include "app/SliderGestureFilter.h"
#include "app/ValueEntry.h"
#include "effect/Readout.h"

namespace gsod {

namespace {

// The designed page's measures: boxes across 721 pixels, rows 40 apart,
// captions 16 above their sliders, columns of six rows. A page that needs
// more than four such columns has columns of seven rows 38 apart, taller,
// and reaches to the right edge of the rows below it. The signal flow's
// strip runs under the boxes.
constexpr int kPageWidth = 721;
constexpr int kWidePageWidth = 780;
constexpr int kPageHeight = 265;
constexpr int kTallPageHeight = 285;
constexpr int kTallRowPitch = 38;
constexpr int kFlowGap = 2;
constexpr int kColumns = 4;
constexpr int kRowsPerColumn = 6;
constexpr int kTallRowsPerColumn = 7;
constexpr int kBoxGap = 8;
constexpr int kRowPitch = 40;
constexpr int kFirstSliderTop = 32;
constexpr int kCaptionAbove = 16;
constexpr int kRowLeft = 16;
constexpr int kRowRight = 6;
constexpr int kSliderHeight = 17;
constexpr int kSourcePanMax = 127;
// The curve takes a box's last two free rows or more, else the columns
// the boxes leave free.
constexpr int kPlotRows = 2;
constexpr int kPlotMargin = 8;

int columnsFor(std::size_t rows, int rowsPerColumn) {
  const auto perColumn = static_cast<std::size_t>(rowsPerColumn);
  return static_cast<int>((rows + perColumn - 1) / perColumn);
}

// Columns the boxes take side by side; the source pan ends the last box.
int columnsFor(const std::vector<EffectGroup>& boxes, int rowsPerColumn) {
  int columns = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    columns += columnsFor(boxes[i].offsets.size() + (i + 1 == boxes.size() ? 1 : 0), rowsPerColumn);
  return columns;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// Blocks' names and our words for the other groups are translated; a
// group named after its type has no translation and keeps the module's name.
QString groupTitle(const EffectGroup& group) {
  return QCoreApplication::translate("EffectData", group.name.c_str());
}

// Rather the box of the curve's own settings, else the last box (the
// effect's output), else any.
int roomRank(const EffectType& type, const std::vector<std::uint8_t>& offsets, bool last, int freeRows) {
  const auto inBox = [&](std::optional<std::uint8_t> offset) {
    return offset && std::find(offsets.begin(), offsets.end(), *offset) != offsets.end();
  };
  const bool own = std::any_of(type.curves.begin(), type.curves.end(), [&](const CurveFilter& f) {
    return inBox(f.gainOffset) || inBox(f.frequencyOffset) || inBox(f.kindOffset);
  });
  constexpr int kOwn = 200, kLast = 100;
  return (own ? kOwn : last ? kLast : 0) + freeRows;
}

}  // namespace

EffectPage::EffectPage(Editor& editor, const EffectType& type, QWidget* parent)
    : QWidget(parent), editor_(editor), type_(type) {
  setObjectName(QStringLiteral("effectPage"));
  const EffectCatalog& catalog = editor.catalog();

  // One box per group, side by side, a group of more rows than a column
  // holds over several columns; the source pan ends the last box.
  std::vector<EffectGroup> boxes = type.groups;
  if (boxes.empty()) boxes.push_back(EffectGroup{type.name, {}, false});
  const bool tall = columnsFor(boxes, kRowsPerColumn) > kColumns;
  const int rowsPerColumn = tall ? kTallRowsPerColumn : kRowsPerColumn;
  const int columns = columnsFor(boxes, rowsPerColumn);
  const int pageWidth = tall ? kWidePageWidth : kPageWidth;
  const int pageHeight = tall ? kTallPageHeight : kPageHeight;
  tall_ = tall;
  rowPitch_ = tall ? kTallRowPitch : kRowPitch;
  columnWidth_ = pageWidth / std::max(columns, kColumns);
  resize(pageWidth, pageHeight + kFlowGap + SignalFlowStrip::kHeight);

  int column = 0;
  PlotRoom room;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    const bool last = b + 1 == boxes.size();
    const std::vector<std::uint8_t>& offsets = boxes[b].offsets;
    const int span = columnsFor(offsets.size() + (last ? 1 : 0), rowsPerColumn);
    auto* box = makeGroup(this, "effectPageGroup", groupTitle(boxes[b]));
    box->setObjectName(QStringLiteral("effectPageGroup%1").arg(b + 1));
    box->setGeometry(column * columnWidth_, 0, span * columnWidth_ - kBoxGap, pageHeight);
    styleGroup(box);
    groups_.push_back(box);
    std::size_t r = 0;
    for (; r < offsets.size(); ++r) {
      const EffectSetting& s = *catalog.param(type, offsets[r]);
      Row row = makeRow(box, static_cast<int>(r) / rowsPerColumn, static_cast<int>(r) % rowsPerColumn,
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
      sourcePan_ = makeRow(box, static_cast<int>(r) / rowsPerColumn, static_cast<int>(r) % rowsPerColumn,
                           QStringLiteral("Source Pan"), 0, kSourcePanMax);
      sourcePan_.slider->setObjectName(QStringLiteral("effectPageSourcePan"));
      connect(sourcePan_.slider, &QScrollBar::valueChanged, this,
              [this](int pan) { editor_.setSourcePan(pan); });
      ValueEntry::attach(sourcePan_.slider, sourcePan_.readout,
                         [this](const std::string& typed) { return editor_.typeSourcePan(typed); });
    }
    const int used = static_cast<int>(r + (last ? 1 : 0)) % rowsPerColumn;
    const int freeRows = used == 0 ? 0 : rowsPerColumn - used;
    if (freeRows >= kPlotRows && roomRank(type, offsets, last, freeRows) > room.rank) {
      const int top = kFirstSliderTop + used * kRowPitch - kCaptionAbove;
      room = {box, QRect(kRowLeft + (span - 1) * columnWidth_, top, columnWidth_ - kBoxGap - kRowLeft - kRowRight,
                         pageHeight - top - kPlotMargin),
              roomRank(type, offsets, last, freeRows)};
    }
    column += span;
  }
  if (!type.curves.empty())
    placeResponsePlot(column * columnWidth_, std::max(0, kColumns - column) * columnWidth_, pageHeight, room);
  // Tab walks the rows in the order they read.
  for (std::size_t i = 1; i < rows_.size(); ++i) setTabOrder(rows_[i - 1].slider, rows_[i].slider);
  if (!rows_.empty()) setTabOrder(rows_.back().slider, sourcePan_.slider);
  flow_ = new SignalFlowStrip(type.flow, [this](std::uint8_t offset) { return slider(offset); },
                              sourcePan_.slider, this);
  flow_->setGeometry(0, pageHeight + kFlowGap, pageWidth, SignalFlowStrip::kHeight);
  showSound(editor.sound());
  showSourcePan(editor.tone().pan);
}

void EffectPage::placeResponsePlot(int freeLeft, int freeWidth, int height, const PlotRoom& room) {
  if (freeWidth > 0) {
    auto* box = makeGroup(this, "effectPageResponse", tr("Response"));
    box->setGeometry(freeLeft, 0, freeWidth - kBoxGap, height);
    styleGroup(box);
    plot_ = new ResponsePlot(box);
    plot_->setGeometry(kPlotMargin, kFirstSliderTop - kCaptionAbove, box->width() - 2 * kPlotMargin,
                       height - kFirstSliderTop + kCaptionAbove - kPlotMargin);
  } else if (room.box) {
    plot_ = new ResponsePlot(room.box);
    plot_->setGeometry(room.area);
  }
}

EffectPage::Row EffectPage::makeRow(QGroupBox* box, int column, int row, const QString& caption, int min,
                                    int max) {
  Row r;
  const int left = kRowLeft + column * columnWidth_;
  const int top = kFirstSliderTop + row * rowPitch_;
  r.caption = makeLabel(box, "effectPageCaption", caption);
  placeLabel(r.caption, left, top - kCaptionAbove, 0);
  r.slider = makeSlider(box, 0, max, min);
  r.slider->setMinimum(min);
  r.slider->setGeometry(left, top, columnWidth_ - kBoxGap - kRowLeft - kRowRight, kSliderHeight);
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
  if (plot_) plot_->setCurve(ResponseCurve::of(type_, editor_.catalog(), sound));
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
