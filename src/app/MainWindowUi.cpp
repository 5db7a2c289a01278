#include "app/MainWindowUi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "app/FormControls.h"
#include "app/UpDown.h"

namespace gsod {

namespace {

// Designed at 96 dpi with a 12-pixel "ＭＳ Ｐゴシック" (see JapaneseFont.h).
constexpr int kFontPixelSize = 12;

// Source Pan shares the third group with the effect sliders but belongs
// to the tone selection.
constexpr int kSourcePanMax = 127;
constexpr int kSourcePanInitial = 64;

// A number of the top row: its caption, a read-only edit showing it and
// the up-down that steps it, which starts at the low end of its range.
struct NumberField {
  const char* labelName;
  const char* caption;
  int labelLeft, labelWidth;
  const char* editName;
  int editLeft, editWidth;
  const char* upDownName;
  int min, max;
  bool wrap;
};

constexpr int kTopRowTop = 16;
constexpr int kTopRowLabelTop = 24;
constexpr int kTopRowHeight = 20;
constexpr int kUpDownWidth = 15;
constexpr int kCaptionGap = 6;

// The program box sits 6 pixels right of the original's, clear of its
// caption in the substitute font.
constexpr NumberField kProgramField{"Label3", "Program Number", 8, 85, "Edit2", 110, 49,
                                    "UpDown1", 1, 128, true};
constexpr NumberField kBankField{"Label4", "Bank Select", 192, 62, "Edit3", 264, 73,
                                 "UpDown2", 0, 127, false};

QLabel* makeNumberField(QWidget* form, const NumberField& field, QLineEdit*& edit,
                        UpDown*& upDown) {
  QLabel* label = makeLabel(form, field.labelName, QString::fromLatin1(field.caption));
  placeLabel(label, field.labelLeft, kTopRowLabelTop, field.labelWidth);
  edit = makeReadOnlyEdit(form, field.editName, QString::number(field.min));
  // A number can be typed too; Return or leaving the box applies it.
  edit->setReadOnly(false);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edit));
  // The substitute font runs wider than the designed one: the box keeps
  // clear of its caption.
  const int editLeft = std::max(field.editLeft, label->geometry().right() + 1 + kCaptionGap);
  edit->setGeometry(editLeft, kTopRowTop, field.editWidth, kTopRowHeight);
  upDown = makeUpDown(form, field.upDownName, edit, field.min, field.max, field.wrap);
  upDown->setGeometry(editLeft + field.editWidth, kTopRowTop, kUpDownWidth, kTopRowHeight);
  return label;
}

QString groupTitle(const EffectType& type, std::size_t box) {
  return box < type.groups.size() ? QString::fromStdString(type.groups[box].name) : QString();
}

}  // namespace

void MainWindowUi::setupUi(QWidget* form, const EffectType& type, const EffectCatalog& catalog) {
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("Form1"));
  form->setWindowTitle(QStringLiteral("OD1/OD2"));
  form->resize(781, 427);

  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(kFontPixelSize);
  form->setFont(font);

  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  form->setPalette(palette);
  form->setAutoFillBackground(true);

  // Top row: program, bank, tone map.
  programLabel = makeNumberField(form, kProgramField, programEdit, programUpDown);
  bankLabel = makeNumberField(form, kBankField, bankEdit, bankUpDown);
  toneMapLabel = makeLabel(form, "Label5", QStringLiteral("Sound Generator Type"));
  placeLabel(toneMapLabel, 368, 24, 114);
  toneMapList = makeList(form, "ComboBox2");
  toneMapList->addItems({QStringLiteral("SC-8850"), QStringLiteral("SC-88Pro"),
                         QStringLiteral("SC-88"), QStringLiteral("SC-55")});
  toneMapList->setCurrentIndex(0);
  toneMapList->setGeometry(496, 16, 273, 20);

  // Middle row: three boxes of captioned sliders, the type's groups.
  od1Group = makeGroup(form, "GroupBox1", groupTitle(type, 0));
  od1Group->setGeometry(32, 64, 225, 265);
  od2Group = makeGroup(form, "GroupBox2", groupTitle(type, 1));
  od2Group->setGeometry(280, 64, 233, 265);
  effectGroup = makeGroup(form, "GroupBox3", groupTitle(type, 2));
  effectGroup->setGeometry(536, 64, 217, 265);
  const std::array<QGroupBox*, kGroupBoxes> groups{od1Group, od2Group, effectGroup};

  std::array<std::vector<std::size_t>, kGroupBoxes> freePlaces;
  for (std::size_t i = 0; i + 1 < kSliderPlaces.size(); ++i)
    freePlaces[static_cast<std::size_t>(kSliderPlaces[i].group)].push_back(i);
  std::vector<std::pair<std::size_t, std::uint8_t>> rows;  // place, offset
  for (std::size_t g = 0; g < type.groups.size() && g < kGroupBoxes; ++g) {
    const auto& offsets = type.groups[g].offsets;
    for (std::size_t r = 0; r < offsets.size() && r < freePlaces[g].size(); ++r)
      rows.emplace_back(freePlaces[g][r], offsets[r]);
  }
  std::sort(rows.begin(), rows.end());
  for (const auto& [placeIndex, offset] : rows) {
    const EffectSetting& setting = *catalog.param(type, offset);
    QLabel* label = nullptr;
    QScrollBar* bar = makeRow(groups, placeIndex, QString::fromStdString(setting.caption), setting.max,
                              setting.initial, label);
    effectSliders.push_back(bar);
    effectCaptions.push_back(label);
    effectOffsets.push_back(offset);
  }
  sourcePanSlider = makeRow(groups, kSliderPlaces.size() - 1, QStringLiteral("Source Pan"),
                            kSourcePanMax, kSourcePanInitial, sourcePanCaption);

  // Bottom row: device list, tone name, effect switch, export.
  deviceLabel = makeLabel(form, "Label1", QCoreApplication::translate("MainWindowUi", "音源"));
  placeLabel(deviceLabel, 8, 368, 24);
  deviceList = makeList(form, "ComboBox1");
  deviceList->setGeometry(40, 368, 169, 20);
  toneNameLabel = makeLabel(form, "Label2", QCoreApplication::translate("MainWindowUi", "音名"));
  placeLabel(toneNameLabel, 216, 368, 24);
  toneNameEdit = makeReadOnlyEdit(form, "Edit1", QString());
  toneNameEdit->setGeometry(248, 368, 193, 20);

  assignButton = new QToolButton(form);
  assignButton->setObjectName(QStringLiteral("SpeedButton1"));
  assignButton->setText(QStringLiteral("OD1/OD2"));
  assignButton->setCheckable(true);
  assignButton->setChecked(false);
  // Drawn as a button, up or down, so it reads as one.
  assignButton->setAutoRaise(false);
  assignButton->setFocusPolicy(Qt::NoFocus);
  assignButton->setGeometry(480, 360, 177, 25);

  museButton = new QPushButton(QStringLiteral("ToMuse"), form);
  museButton->setObjectName(QStringLiteral("Button1"));
  museButton->setAutoDefault(false);
  museButton->setGeometry(672, 360, 81, 25);

  for (QGroupBox* group : groups) styleGroup(group);

  // Tab walks the designed order; entering a group box walks its sliders.
  std::vector<QWidget*> order{deviceList, toneNameEdit};
  for (QScrollBar* bar : allSliders()) order.push_back(bar);
  order.insert(order.end(),
               {programEdit, programUpDown, bankEdit, bankUpDown, toneMapList, museButton});
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

QScrollBar* MainWindowUi::slider(std::uint8_t offset) const {
  for (std::size_t i = 0; i < effectOffsets.size(); ++i)
    if (effectOffsets[i] == offset) return effectSliders[i];
  return nullptr;
}

std::vector<QScrollBar*> MainWindowUi::allSliders() const {
  std::vector<QScrollBar*> all = effectSliders;
  all.push_back(sourcePanSlider);
  return all;
}

std::vector<QLabel*> MainWindowUi::labels() const {
  std::vector<QLabel*> all{deviceLabel, toneNameLabel, programLabel, bankLabel, toneMapLabel};
  all.insert(all.end(), effectCaptions.begin(), effectCaptions.end());
  all.push_back(sourcePanCaption);
  return all;
}

}  // namespace gsod
