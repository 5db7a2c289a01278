#include "app/MainWindowUi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/JapaneseFont.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

class MainWindowUiTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { installJapaneseFontSubstitutions(); }
  void SetUp() override {
    form = std::make_unique<QWidget>();
    const EffectCatalog& catalog = EffectCatalog::builtIn();
    ui.setupUi(form.get(), catalog.defaultType(), catalog);
  }
  QWidget* find(const char* name) const { return form->findChild<QWidget*>(name); }

  std::unique_ptr<QWidget> form;
  MainWindowUi ui;
};

QString captionOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

constexpr int kFitsText = -1;  // auto-sized label: as wide as its caption

struct Place {
  const char* name;
  const char* kind;
  const char* parent;
  int x, y, w, h;
  const char* caption;
  bool tabStop;
};

const Place kPlaces[] = {
    {"Label3", "QLabel", "Form1", 8, 24, 85, 12, "Program Number", false},
    {"Edit2", "QLineEdit", "Form1", 110, 16, 49, 20, "1", true},
    {"UpDown1", "gsod::UpDown", "Form1", 159, 16, 15, 20, "", true},
    {"Label4", "QLabel", "Form1", 192, 24, 62, 12, "Bank Select", false},
    {"Edit3", "QLineEdit", "Form1", 264, 16, 73, 20, "0", true},
    {"UpDown2", "gsod::UpDown", "Form1", 337, 16, 15, 20, "", true},
    {"Label5", "QLabel", "Form1", 368, 24, 114, 12, "Sound Generator Type", false},
    {"ComboBox2", "QComboBox", "Form1", 496, 16, 273, 20, "SC-8850", true},
    {"GroupBox1", "QGroupBox", "Form1", 32, 64, 225, 265, "OD1", false},
    {"GroupBox2", "QGroupBox", "Form1", 280, 64, 233, 265, "OD2", false},
    {"GroupBox3", "QGroupBox", "Form1", 536, 64, 217, 265, "Effect", false},
    {"ScrollBar1", "QScrollBar", "GroupBox1", 24, 32, 161, 17, "", true},
    {"ScrollBar2", "QScrollBar", "GroupBox1", 24, 72, 161, 17, "", true},
    {"ScrollBar3", "QScrollBar", "GroupBox1", 24, 112, 161, 17, "", true},
    {"ScrollBar4", "QScrollBar", "GroupBox1", 24, 152, 161, 17, "", true},
    {"ScrollBar5", "QScrollBar", "GroupBox1", 24, 192, 161, 17, "", true},
    {"ScrollBar6", "QScrollBar", "GroupBox1", 24, 232, 161, 17, "", true},
    {"ScrollBar7", "QScrollBar", "GroupBox2", 16, 32, 169, 17, "", true},
    {"ScrollBar8", "QScrollBar", "GroupBox2", 16, 72, 169, 17, "", true},
    {"ScrollBar9", "QScrollBar", "GroupBox2", 16, 112, 169, 17, "", true},
    {"ScrollBar10", "QScrollBar", "GroupBox2", 16, 152, 169, 17, "", true},
    {"ScrollBar11", "QScrollBar", "GroupBox2", 16, 192, 169, 17, "", true},
    {"ScrollBar12", "QScrollBar", "GroupBox2", 16, 232, 169, 17, "", true},
    {"ScrollBar13", "QScrollBar", "GroupBox3", 16, 32, 161, 17, "", true},
    {"ScrollBar14", "QScrollBar", "GroupBox3", 16, 72, 161, 17, "", true},
    {"ScrollBar15", "QScrollBar", "GroupBox3", 16, 112, 161, 17, "", true},
    {"ScrollBar16", "QScrollBar", "GroupBox3", 16, 152, 161, 17, "", true},
    {"ScrollBar17", "QScrollBar", "GroupBox3", 16, 192, 161, 17, "", true},
    {"Label6", "QLabel", "GroupBox1", 32, 16, kFitsText, 12, "OD1 Sel", false},
    {"Label7", "QLabel", "GroupBox1", 32, 56, kFitsText, 12, "+OD1 Drive", false},
    {"Label8", "QLabel", "GroupBox1", 32, 96, kFitsText, 12, "OD1 Amp", false},
    {"Label9", "QLabel", "GroupBox1", 32, 136, kFitsText, 12, "OD1 Amp Sw", false},
    {"Label10", "QLabel", "GroupBox1", 32, 176, kFitsText, 12, "OD1 Pan", false},
    {"Label11", "QLabel", "GroupBox1", 32, 216, kFitsText, 12, "OD1 Level", false},
    {"Label12", "QLabel", "GroupBox2", 16, 16, kFitsText, 12, "OD2 Sel", false},
    {"Label13", "QLabel", "GroupBox2", 16, 56, kFitsText, 12, "#OD2 Drive", false},
    {"Label14", "QLabel", "GroupBox2", 24, 96, kFitsText, 12, "OD2 Amp", false},
    {"Label15", "QLabel", "GroupBox2", 24, 136, kFitsText, 12, "OD2 Smp Sw", false},
    {"Label16", "QLabel", "GroupBox2", 24, 176, kFitsText, 12, "OD2 Pan", false},
    {"Label17", "QLabel", "GroupBox2", 24, 216, kFitsText, 12, "OD2 Level", false},
    {"Label18", "QLabel", "GroupBox3", 16, 16, kFitsText, 12, "Level", false},
    {"Label19", "QLabel", "GroupBox3", 16, 56, kFitsText, 12, "EFX To Rev", false},
    {"Label20", "QLabel", "GroupBox3", 16, 96, kFitsText, 12, "EFX To Cho", false},
    {"Label21", "QLabel", "GroupBox3", 16, 136, kFitsText, 12, "EFX To Dly", false},
    {"Label22", "QLabel", "GroupBox3", 16, 176, kFitsText, 12, "Source Pan", false},
    {"Label1", "QLabel", "Form1", 8, 368, 24, 12, "音源", false},
    {"ComboBox1", "QComboBox", "Form1", 40, 368, 169, 20, "", true},
    {"Label2", "QLabel", "Form1", 216, 368, 24, 12, "音名", false},
    {"Edit1", "QLineEdit", "Form1", 248, 368, 193, 20, "", true},
    {"SpeedButton1", "QToolButton", "Form1", 480, 360, 177, 25, "OD1/OD2", false},
    {"Button1", "QPushButton", "Form1", 672, 360, 81, 25, "ToMuse", true},
};

void expectAtDesignedPlaces(const QWidget* form) {
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    auto* w = form->findChild<QWidget*>(p.name);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), p.kind);
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName().toStdString(), p.parent);
    EXPECT_EQ(captionOf(w).toStdString(), p.caption);
    EXPECT_EQ(w->x(), p.x);
    EXPECT_EQ(w->y(), p.y);
    if (qobject_cast<QLabel*>(w)) {
      // Labels grow to their text (never shrink below the designed box).
      const QFontMetrics m = w->fontMetrics();
      EXPECT_GE(w->width(), std::max(p.w, m.horizontalAdvance(p.caption))) << p.name;
      EXPECT_GE(w->height(), std::max(p.h, m.height())) << p.name;
    } else {
      EXPECT_EQ(w->width(), p.w) << p.name;
      EXPECT_EQ(w->height(), p.h) << p.name;
    }
    EXPECT_EQ(static_cast<bool>(w->focusPolicy() & Qt::TabFocus), p.tabStop);
  }
}

TEST_F(MainWindowUiTest, EveryControlSitsAtItsDesignedPlace) {
  expectAtDesignedPlaces(form.get());
}

TEST_F(MainWindowUiTest, MembersAreTheNamedControls) {
  const auto bars = ui.allSliders();
  ASSERT_EQ(bars.size(), od::kRows.size() + 1);
  for (std::size_t i = 0; i < bars.size(); ++i)
    EXPECT_EQ(bars[i], find(("ScrollBar" + std::to_string(i + 1)).c_str())) << i;
  // Each row writes its own setting: ScrollBar n is the n-th row of the type.
  EXPECT_EQ(ui.effectOffsets, std::vector<std::uint8_t>(od::kRows.begin(), od::kRows.end()));
  for (std::size_t i = 0; i < od::kRows.size(); ++i) EXPECT_EQ(ui.slider(od::kRows[i]), bars[i]) << i;
  const auto labels = ui.labels();
  ASSERT_EQ(labels.size(), 22u);
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i], find(("Label" + std::to_string(i + 1)).c_str())) << i;
  EXPECT_EQ(ui.toneNameEdit, find("Edit1"));
  EXPECT_EQ(ui.bankUpDown, find("UpDown2"));
  EXPECT_EQ(ui.deviceList, find("ComboBox1"));
  EXPECT_EQ(ui.assignButton, find("SpeedButton1"));
  EXPECT_EQ(ui.museButton, find("Button1"));
}

TEST_F(MainWindowUiTest, WindowPropertiesAsDesigned) {
  EXPECT_EQ(form->windowTitle().toStdString(), "OD1/OD2");
  EXPECT_EQ(form->size(), QSize(781, 427));
  EXPECT_TRUE(form->autoFillBackground());
  EXPECT_EQ(form->palette().color(QPalette::Window),
            form->palette().color(QPalette::Button));
  EXPECT_EQ(form->font().family().toStdString(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(form->font().pixelSize(), 12);
  for (QWidget* w : form->findChildren<QWidget*>())
    EXPECT_EQ(w->font(), form->font()) << w->objectName().toStdString();
}

// Max and start position of each slider, in slider order.
const std::pair<int, int> kSliderRanges[17] = {
    {1, 0},     {127, 48}, {3, 1}, {1, 1},     {127, 0},  {127, 96},
    {1, 1},     {127, 76}, {3, 3}, {1, 1},     {127, 127}, {127, 84},
    {127, 127}, {127, 40}, {127, 0}, {127, 0}, {127, 64}};

TEST_F(MainWindowUiTest, SlidersHaveTheirRangesAndStartPositions) {
  const auto bars = ui.allSliders();
  ASSERT_EQ(bars.size(), std::size(kSliderRanges));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(bars[i]->orientation(), Qt::Horizontal);
    EXPECT_EQ(bars[i]->minimum(), 0);
    EXPECT_EQ(bars[i]->maximum(), kSliderRanges[i].first);
    EXPECT_EQ(bars[i]->value(), kSliderRanges[i].second);
    EXPECT_EQ(bars[i]->singleStep(), 1);
    EXPECT_EQ(bars[i]->pageStep(), 1);
  }
}

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int expected;  // from "+OD1 Drive" at 48
};

// Keys of a focused slider: Left, Down and Page Down lower the value,
// Right, Up and Page Up raise it (a scroll bar would have Up and Page Up
// lower it); the Page keys and Shift with Left/Right move by ten.
const KeyCase kKeyCases[] = {
    {Qt::Key_Left, Qt::NoModifier, 47},     {Qt::Key_Up, Qt::NoModifier, 49},
    {Qt::Key_PageUp, Qt::NoModifier, 58},   {Qt::Key_Right, Qt::NoModifier, 49},
    {Qt::Key_Down, Qt::NoModifier, 47},     {Qt::Key_PageDown, Qt::NoModifier, 38},
    {Qt::Key_Left, Qt::ShiftModifier, 38},  {Qt::Key_Right, Qt::ShiftModifier, 58},
    {Qt::Key_Up, Qt::ShiftModifier, 49},    {Qt::Key_Down, Qt::ControlModifier, 47},
    {Qt::Key_Home, Qt::NoModifier, 0},      {Qt::Key_End, Qt::NoModifier, 127},
};

TEST_F(MainWindowUiTest, SliderKeysMoveLikeASlider) {
  for (const KeyCase& c : kKeyCases) {
    const std::unique_ptr<char[]> keyName(QTest::toString(c.key));
    SCOPED_TRACE(keyName.get());
    ui.effectSliders[1]->setValue(48);
    QSignalSpy spy(ui.effectSliders[1], &QScrollBar::valueChanged);
    QTest::keyClick(ui.effectSliders[1], c.key, c.modifiers);
    EXPECT_EQ(ui.effectSliders[1]->value(), c.expected);
    EXPECT_EQ(spy.count(), 1);
  }
}

TEST_F(MainWindowUiTest, MouseWheelLeavesSlidersAlone) {
  form->show();
  QApplication::processEvents();
  const QPoint centre = ui.effectSliders[1]->rect().center();
  QWheelEvent wheel(centre, ui.effectSliders[1]->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(ui.effectSliders[1], &wheel);
  EXPECT_EQ(ui.effectSliders[1]->value(), 48);
}

TEST_F(MainWindowUiTest, SliderAtItsEndIgnoresTheKeyTowardsIt) {
  QSignalSpy spy(ui.effectSliders[0], &QScrollBar::valueChanged);  // "OD1 Sel" at 0
  QTest::keyClick(ui.effectSliders[0], Qt::Key_Left);
  EXPECT_EQ(ui.effectSliders[0]->value(), 0);
  EXPECT_EQ(spy.count(), 0);
  QTest::keyClick(ui.effectSliders[0], Qt::Key_Right);
  QTest::keyClick(ui.effectSliders[0], Qt::Key_Right);
  EXPECT_EQ(ui.effectSliders[0]->value(), 1);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(MainWindowUiTest, TabWalksTheDesignedOrder) {
  std::vector<std::string> walked;
  QWidget* w = ui.deviceList;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
      walked.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != ui.deviceList && walked.size() < 100);
  const std::vector<std::string> expected{
      "ComboBox1",   "Edit1",       "ScrollBar1",  "ScrollBar2",  "ScrollBar3",
      "ScrollBar4",  "ScrollBar5",  "ScrollBar6",  "ScrollBar7",  "ScrollBar8",
      "ScrollBar9",  "ScrollBar10", "ScrollBar11", "ScrollBar12", "ScrollBar13",
      "ScrollBar14", "ScrollBar15", "ScrollBar16", "ScrollBar17", "Edit2",
      "UpDown1",     "Edit3",       "UpDown2",     "ComboBox2",   "Button1"};
  EXPECT_EQ(walked, expected);
}

TEST_F(MainWindowUiTest, BoxesListsAndButtonsStartAsDesigned) {
  EXPECT_TRUE(ui.toneNameEdit->isReadOnly());
  // Program and bank take typed numbers (digits only) besides their up-downs.
  for (QLineEdit* e : {ui.programEdit, ui.bankEdit}) {
    EXPECT_FALSE(e->isReadOnly());
    ASSERT_NE(e->validator(), nullptr);
    QString text = QStringLiteral("31");
    int pos = 0;
    EXPECT_EQ(e->validator()->validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("3a");
    EXPECT_EQ(e->validator()->validate(text, pos), QValidator::Invalid);
  }
  EXPECT_FALSE(ui.deviceList->isEditable());
  EXPECT_EQ(ui.deviceList->count(), 0);
  EXPECT_FALSE(ui.toneMapList->isEditable());
  ASSERT_EQ(ui.toneMapList->count(), 4);
  const char* items[] = {"SC-8850", "SC-88Pro", "SC-88", "SC-55"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ui.toneMapList->itemText(i).toStdString(), items[i]);
  EXPECT_EQ(ui.toneMapList->currentIndex(), 0);
  EXPECT_TRUE(ui.assignButton->isCheckable());
  EXPECT_FALSE(ui.assignButton->isChecked());
  EXPECT_FALSE(ui.assignButton->autoRaise()) << "drawn as a button, not as bare text";
  for (QLabel* l : ui.labels()) EXPECT_EQ(l->textFormat(), Qt::PlainText);
}

struct UpDownSetting {
  UpDown* MainWindowUi::*member;
  QLineEdit* MainWindowUi::*edit;
  int min, max, pos;
  bool wrap;
};

TEST_F(MainWindowUiTest, UpDownsArePairedWithTheirBoxes) {
  for (const UpDownSetting& s : {UpDownSetting{&MainWindowUi::programUpDown, &MainWindowUi::programEdit, 1, 128, 1, true},
                                 UpDownSetting{&MainWindowUi::bankUpDown, &MainWindowUi::bankEdit, 0, 127, 0, false}}) {
    UpDown* u = ui.*s.member;
    SCOPED_TRACE(u->objectName().toStdString());
    EXPECT_EQ(u->associate(), ui.*s.edit);
    EXPECT_EQ(u->minimum(), s.min);
    EXPECT_EQ(u->maximum(), s.max);
    EXPECT_EQ(u->position(), s.pos);
    EXPECT_EQ(u->wraps(), s.wrap);
  }
  // The program box wraps down from its start; the bank box stays.
  QTest::keyClick(ui.programEdit, Qt::Key_Down);
  EXPECT_EQ(ui.programEdit->text().toStdString(), "128");
  QTest::keyClick(ui.bankEdit, Qt::Key_Down);
  EXPECT_EQ(ui.bankEdit->text().toStdString(), "0");
}

TEST_F(MainWindowUiTest, ResizingTheWindowMovesNothing) {
  form->show();
  QApplication::processEvents();
  std::map<QWidget*, QRect> before;
  for (QWidget* w : form->findChildren<QWidget*>()) before[w] = w->geometry();
  for (QSize size : {QSize(300, 200), QSize(1400, 900), QSize(781, 427)}) {
    form->resize(size);
    QApplication::processEvents();
    for (const auto& [w, rect] : before)
      EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString() << " at "
                                     << size.width() << "x" << size.height();
  }
  expectAtDesignedPlaces(form.get());
}

}  // namespace
}  // namespace gsod
