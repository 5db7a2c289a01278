#include "app/FormControls.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>

#include "app/ScrollBarKeyFilter.h"

namespace gsod {

namespace {

// Designed at 96 dpi with a 12-pixel font (see MainWindowUi.cpp).
constexpr int kLabelHeight = 12;
constexpr int kSliderHeight = 17;
// Space between a caption's text and its readout.
constexpr int kCaptionGap = 4;

}  // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  // Text hangs from the top edge, as on the designed form.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// Labels size themselves to their text, as auto-sized labels do: the
// substitute Japanese font runs wider and taller than the designed one,
// and a fixed box would clip captions and descenders.
void placeLabel(QLabel* label, int x, int y, int designedWidth) {
  const QFontMetrics metrics(label->font());
  label->setGeometry(x, y, std::max(designedWidth, metrics.horizontalAdvance(label->text())),
                     std::max(kLabelHeight, metrics.height()));
}

QLineEdit* makeReadOnlyEdit(QWidget* parent, const char* name,
                            const QString& text) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setText(text);
  return edit;
}

UpDown* makeUpDown(QWidget* parent, const char* name, QLineEdit* edit,
                   int min, int max, bool wrap) {
  auto* upDown = new UpDown(parent);
  upDown->setObjectName(QString::fromLatin1(name));
  upDown->setRange(min, max);
  upDown->setPosition(min);
  upDown->setWrap(wrap);
  upDown->setAssociate(edit);
  return upDown;
}


QComboBox* makeList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  return list;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

void styleGroup(QGroupBox* group) {
  // Frame line through the middle of the caption, as on the designed form;
  // styles that put the caption above the frame would run it into the
  // first slider label 16 px below the group's top.
  group->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
      " margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 7px; padding: 0px 1px; background-color: palette(window); }"));
}

QScrollBar* makeSlider(QWidget* parent, int number, int max, int initial) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QStringLiteral("ScrollBar%1").arg(number));
  bar->setRange(0, max);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setValue(initial);
  // QScrollBar's default key mapping makes Left increase.
  ScrollBarKeyFilter::install(bar);
  // Reachable by Tab and by a click, like a focusable scroll bar control.
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

QLabel* makeReadoutLabel(const QLabel* caption, const QScrollBar* slider) {
  auto* readout = new QLabel(caption->parentWidget());
  readout->setTextFormat(Qt::PlainText);
  readout->setAlignment(Qt::AlignRight | Qt::AlignTop);
  readout->setFocusPolicy(Qt::NoFocus);
  const int left =
      caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) + kCaptionGap;
  const int right = slider->geometry().right();
  readout->setGeometry(left, caption->y(), right - left + 1, caption->height());
  return readout;
}

QScrollBar* makeRow(const std::array<QGroupBox*, kGroupBoxes>& groups, std::size_t placeIndex,
                    const QString& caption, int max, int initial, QLabel*& label) {
  const SliderPlace& place = kSliderPlaces[placeIndex];
  QGroupBox* group = groups[static_cast<std::size_t>(place.group)];
  const int number = static_cast<int>(placeIndex) + 1;
  constexpr int kFirstSliderLabel = 6;
  const std::string labelName = "Label" + std::to_string(static_cast<int>(placeIndex) + kFirstSliderLabel);
  label = makeLabel(group, labelName.c_str(), caption);
  placeLabel(label, place.labelLeft, place.labelTop, 0);
  QScrollBar* bar = makeSlider(group, number, max, initial);
  bar->setGeometry(place.left, place.top, place.width, kSliderHeight);
  return bar;
}

}  // namespace gsod
