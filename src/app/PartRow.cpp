#include "app/PartRow.h"

#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "app/ContrastColors.h"

namespace gsod {

namespace {

constexpr int kRowHeight = 22;
constexpr int kPartLabelWidth = 32;
constexpr int kPartEditWidth = 48;
constexpr int kAssignedLabelWidth = 96;
constexpr int kPartButtonWidth = 24;
constexpr int kGap = 8;
constexpr int kLabelPadding = 4;
// An assigned part's fill against the other buttons' face: a state seen
// at a glance (WCAG's ratio for parts of a control).
constexpr double kAssignedContrast = 3.0;
constexpr const char* kSelectedProperty = "selectedPart";

// Assigned parts are filled, the selected part is framed and bold, so the
// two never look alike; the colours come from the theme's palette.
QString partButtonStyle(const QPalette& palette) {
  const QColor fill = fillStandingOff(palette, kAssignedContrast);
  return QStringLiteral(
             "QToolButton { border: 1px solid palette(mid); border-radius: 2px;"
             " background-color: palette(button); color: palette(button-text); }"
             "QToolButton:checked { background-color: %1; color: %2; }"
             "QToolButton[%3=\"true\"] { border: 2px solid palette(button-text); font-weight: bold; }")
      .arg(fill.name(), textOn(palette, fill).name(), QLatin1String(kSelectedProperty));
}

// At least its designed width, wider where a translation needs it.
int labelWidth(const QLabel* label, int designed) {
  return std::max(designed, label->fontMetrics().horizontalAdvance(label->text()) + kLabelPadding);
}

}  // namespace

PartRow::PartRow(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("partRow"));
  int x = 0;
  auto* partLabel = new QLabel(tr("Part"), this);
  const int partLabelWidth = labelWidth(partLabel, kPartLabelWidth);
  partLabel->setGeometry(x, 0, partLabelWidth, kRowHeight);
  x += partLabelWidth;
  partEdit = new QSpinBox(this);
  partEdit->setObjectName(QStringLiteral("partEdit"));
  partEdit->setRange(GsPart::kFirst, GsPart::kCount);
  partEdit->setToolTip(tr("The part the effect switch, the tone and the play keys address (part n plays on channel n)"));
  partEdit->setGeometry(x, 0, kPartEditWidth, kRowHeight);
  x += kPartEditWidth + kGap;

  auto* assignedLabel = new QLabel(tr("Effect on parts"), this);
  const int assignedLabelWidth = labelWidth(assignedLabel, kAssignedLabelWidth);
  assignedLabel->setGeometry(x, 0, assignedLabelWidth, kRowHeight);
  x += assignedLabelWidth;
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("partButton%1").arg(n));
    button->setText(QString::number(n));
    button->setCheckable(true);
    // Clicks only: the play keys own the keyboard here.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tr("Part %1 through the effect").arg(n));
    button->setGeometry(x, 0, kPartButtonWidth, kRowHeight);
    x += kPartButtonWidth;
    partButtons[static_cast<std::size_t>(n - GsPart::kFirst)] = button;
    connect(button, &QToolButton::clicked, this,
            [this, n](bool on) { editor_.setPartAssigned(GsPart(n), on); });
  }
  resize(x, kRowHeight);
  setStyleSheet(partButtonStyle(palette()));
  showState();
  connect(partEdit, &QSpinBox::valueChanged, this,
          [this](int part) { editor_.selectPart(GsPart(part)); });
}

void PartRow::showState() {
  {
    const QSignalBlocker block(partEdit);
    partEdit->setValue(editor_.selectedPart().number());
  }
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n) {
    QToolButton* button = partButtons[static_cast<std::size_t>(n - GsPart::kFirst)];
    const QSignalBlocker block(button);
    button->setChecked(editor_.sound().assigned(GsPart(n)));
    // Every slider step comes here: restyle only when the part changed.
    const bool selected = n == editor_.selectedPart().number();
    if (button->property(kSelectedProperty).toBool() == selected) continue;
    button->setProperty(kSelectedProperty, selected);
    button->style()->unpolish(button);
    button->style()->polish(button);
  }
}

}  // namespace gsod
