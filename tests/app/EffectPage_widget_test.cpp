// Types other than the designed page's: the type list, the page built
// from the description, and the way back to the designed page.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>
#include <algorithm>

#include "settings/SessionSettings.h"
#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Pages = test::MainWindowFixture;
using V = std::vector<std::string>;

constexpr std::uint16_t kHexaChorus = 0x0140;
constexpr std::uint16_t kStereoEq = 0x0100;
constexpr int kZeroDb = 64;
// Big enough to tell a shelf from a peak.
constexpr QSize kSmallestPlot(100, 60);

void choose(EffectTypeList* list, std::uint16_t code) {
  const int position = list->positionOf(code);
  ASSERT_GE(position, 0) << effectTypeText(code);
  list->setCurrentIndex(position);
  emit list->activated(position);
}

std::string hexa(std::uint8_t offset, int value) {
  return test::hex(test::gsDataSet({0x40, 0x03, offset, static_cast<std::uint8_t>(value)}));
}

TEST_F(Pages, ChoosingATypeShowsItsPageAndSendsTheType) {
  createAndSettle();
  choose(window->typeList, kHexaChorus);
  run();
  const EffectType& type = *editor.catalog().find(kHexaChorus);
  V expected{test::hex(test::gsDataSet({0x40, 0x03, 0x00, 0x01, 0x40}))};
  for (const EffectSetting& s : type.params)
    if (s.unsettled) expected.push_back(hexa(s.offset, s.initial));
  EXPECT_EQ(test::wire(svc), expected);

  EXPECT_FALSE(window->ui.od1Group->isVisibleTo(window.get()));
  ASSERT_NE(window->effectPage, nullptr);
  EXPECT_TRUE(window->effectPage->isVisibleTo(window.get()));
  EXPECT_EQ(window->ui.assignButton->text(), QStringLiteral("Hexa Chorus"));
  for (std::uint8_t offset : editor.catalog().shownOffsets(type)) {
    const EffectSetting& s = *editor.catalog().param(type, offset);
    QScrollBar* slider = window->effectPage->slider(offset);
    ASSERT_NE(slider, nullptr) << s.caption;
    EXPECT_EQ(slider->value(), s.initial) << s.caption;
    EXPECT_EQ(window->effectPage->readout(offset)->text().toStdString(), s.valueText(s.initial));
  }

  // A slider of the page is an effect edit like any other.
  const std::uint8_t first = type.params.front().offset;
  QScrollBar* slider = window->effectPage->slider(first);
  svc.clearLog();
  slider->setValue(slider->value() + 1);
  run();
  EXPECT_EQ(test::wire(svc), V{hexa(first, editor.sound().value(first))});
  EXPECT_EQ(window->effectPage->readout(first)->text().toStdString(),
            type.params.front().valueText(editor.sound().value(first)));

  // Undo twice: the value, then the type; the designed page is back.
  ASSERT_TRUE(editor.undo());
  ASSERT_TRUE(editor.undo());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->effectPage, nullptr);
  EXPECT_TRUE(window->ui.od1Group->isVisibleTo(window.get()));
  EXPECT_EQ(window->ui.assignButton->text(), QStringLiteral("OD1/OD2"));
  EXPECT_EQ(window->typeList->currentIndex(), window->typeList->positionOf(0x1103));
}

// A session of another type starts on that type's page, sent after the
// GS reset with what the session changes from its defaults.
TEST_F(Pages, SessionOfAnotherTypeStartsOnItsPage) {
  const EffectCatalog& catalog = editor.catalog();
  SessionSettings session(catalog);
  session.sound = EffectSound::initial(*catalog.find(kHexaChorus), catalog);
  session.sound.setValue(0x05, 100);  // Depth
  IniFile ini;
  session.save(ini);
  test::writeFile(iniPath(), ini.serialize());
  create();
  run();
  const V wire = test::wire(svc);
  ASSERT_GE(wire.size(), 3u);
  EXPECT_EQ(wire[1], test::hex(test::gsDataSet({0x40, 0x03, 0x00, 0x01, 0x40})));
  EXPECT_EQ(wire[2], hexa(0x05, 100));
  ASSERT_NE(window->effectPage, nullptr);
  EXPECT_EQ(window->effectPage->slider(0x05)->value(), 100);
  EXPECT_FALSE(window->ui.od1Group->isVisibleTo(window.get()));
  EXPECT_EQ(window->typeList->currentIndex(), window->typeList->positionOf(kHexaChorus));
}

// Every described type gets a page in the designed area (a taller one
// between the top and bottom rows), reaching at most to the right edge of
// the rows below: one box per group (per block of a
// combined type), side by side; one slider per setting it shows, over that
// setting's range, inside its box, none overlapping another; each readout
// wide enough for the values it shows; the signal flow's strip under the
// boxes.
TEST_F(Pages, EveryTypesPageFitsItsRows) {
  createAndSettle();
  const EffectCatalog& catalog = editor.catalog();
  const int windowEdge = window->monitorPanel->geometry().right();
  for (const EffectType& type : catalog.types()) {
    if (type.code == catalog.defaultType().code) continue;
    SCOPED_TRACE(type.name);
    choose(window->typeList, type.code);
    EffectPage* page = window->effectPage;
    ASSERT_NE(page, nullptr);
    EXPECT_LE(page->geometry().right(), windowEdge);
    const MainWindowUi& ui = window->ui;
    for (const QWidget* beside : std::initializer_list<const QWidget*>{
             ui.programLabel, ui.programEdit, ui.bankEdit, ui.toneMapLabel, ui.toneMapList, ui.deviceList,
             ui.toneNameEdit, ui.assignButton, ui.museButton}) {
      EXPECT_FALSE(page->geometry().intersects(beside->geometry())) << beside->objectName().toStdString();
    }
    const QRect area(QPoint(0, 0), page->size());
    ASSERT_EQ(page->groups().size(), std::max<std::size_t>(type.groups.size(), 1));
    for (std::size_t g = 0; g < page->groups().size(); ++g) {
      const QGroupBox* box = page->groups()[g];
      EXPECT_TRUE(area.contains(box->geometry())) << box->title().toStdString();
      if (g > 0) {
        EXPECT_FALSE(box->geometry().intersects(page->groups()[g - 1]->geometry()));
      }
    }
    std::vector<QRect> taken;
    std::vector<std::uint8_t> rows = catalog.shownOffsets(type);
    for (std::uint8_t offset : rows) {
      QScrollBar* slider = page->slider(offset);
      ASSERT_NE(slider, nullptr) << int(offset);
      const EffectSetting& s = *catalog.param(type, offset);
      EXPECT_EQ(slider->minimum(), s.min) << s.caption;
      EXPECT_EQ(slider->maximum(), s.max) << s.caption;
      EXPECT_TRUE(QRect(QPoint(0, 0), slider->parentWidget()->size()).contains(slider->geometry())) << s.caption;
      const QLabel* readout = page->readout(offset);
      for (int v : {s.min, s.initial, s.max}) {
        const QString text = QString::fromStdString(s.valueText(v));
        EXPECT_LE(readout->fontMetrics().horizontalAdvance(text), readout->width()) << s.caption << " " << s.valueText(v);
      }
      taken.push_back(QRect(slider->mapTo(page, QPoint(0, 0)), slider->size()));
    }
    QScrollBar* pan = page->sourcePanSlider();
    taken.push_back(QRect(pan->mapTo(page, QPoint(0, 0)), pan->size()));
    for (std::size_t i = 0; i < taken.size(); ++i) {
      EXPECT_TRUE(area.contains(taken[i])) << "row " << i;
      for (std::size_t j = i + 1; j < taken.size(); ++j)
        EXPECT_FALSE(taken[i].intersects(taken[j])) << "rows " << i << " and " << j;
    }
    // The signal flow under the boxes (its blocks: WindowLayout's test).
    const SignalFlowStrip* strip = page->flow();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(area.contains(strip->geometry()));
    for (const QGroupBox* box : page->groups()) EXPECT_FALSE(strip->geometry().intersects(box->geometry()));
    // The response curve, where the type has one, inside its box and clear
    // of every row's slider, caption and readout and of the other boxes.
    const ResponsePlot* plot = page->responsePlot();
    ASSERT_EQ(plot != nullptr, !type.curves.empty());
    if (!plot) continue;
    const QRect drawn(plot->mapTo(page, QPoint(0, 0)), plot->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), plot->parentWidget()->size()).contains(plot->geometry()));
    EXPECT_TRUE(area.contains(drawn));
    EXPECT_GE(plot->width(), kSmallestPlot.width());
    EXPECT_GE(plot->height(), kSmallestPlot.height());
    for (const QRect& row : taken) EXPECT_FALSE(drawn.intersects(row));
    for (const QLabel* label : page->findChildren<QLabel*>())
      EXPECT_FALSE(drawn.intersects(QRect(label->mapTo(page, QPoint(0, 0)), label->size())))
          << label->text().toStdString();
    for (const QGroupBox* box : page->groups())
      if (box != plot->parentWidget()) {
        EXPECT_FALSE(drawn.intersects(box->geometry())) << box->title().toStdString();
      }
  }
}

// The curve follows the sliders as they move: Stereo-EQ's mid band at the
// frequency its slider reads, with the gain its slider sets, the other
// bands flat.
TEST_F(Pages, ResponseCurveFollowsTheSliders) {
  createAndSettle();
  choose(window->typeList, kStereoEq);
  EffectPage* page = window->effectPage;
  ASSERT_NE(page, nullptr);
  const ResponsePlot* plot = page->responsePlot();
  ASSERT_NE(plot, nullptr);
  for (std::uint8_t gain : {0x04, 0x06, 0x0C}) page->slider(gain)->setValue(kZeroDb);
  const struct {
    std::uint8_t offset;
    int value;
    double hz;
    double expectedDb;
  } moves[] = {
      {0x07, 56, 1000, 8},   // M1 Freq to 1000Hz; M1 Gain's default +8dB
      {0x09, 76, 1000, 12},  // M1 Gain +12dB
      {0x09, 58, 1000, -6},
      {0x07, 127, 6300, -6},  // M1 Freq 6300Hz
      {0x07, 127, 1000, 0},   // an octave and more from a narrow band...
  };
  page->slider(0x08)->setValue(4);  // ...of Q 9.0
  for (const auto& m : moves) {
    page->slider(m.offset)->setValue(m.value);
    EXPECT_NEAR(plot->curve().gainDb(m.hz), m.expectedDb, 0.1) << int(m.offset) << " = " << m.value << " at " << m.hz;
  }
}

// Where a type neither filters nor equalises there is no plot; the
// designed page has none either.
TEST_F(Pages, OnlyTypesWithFiltersHavePlots) {
  createAndSettle();
  EXPECT_TRUE(window->findChildren<ResponsePlot*>().empty());
  const struct {
    std::uint16_t code;
    bool plotted;
  } cases[] = {
      {kStereoEq, true}, {0x0173, true}, {0x0401, true}, {0x0200, true},  // Lo-Fi 2, GTR Multi 2, OD->Chorus
      {0x0101, false},   {0x0170, false}, {0x1100, false}, {0x0000, false}, // Spectrum, 3D Auto, Cho/Delay, Thru
  };
  for (const auto& c : cases) {
    choose(window->typeList, c.code);
    ASSERT_NE(window->effectPage, nullptr);
    EXPECT_EQ(window->effectPage->responsePlot() != nullptr, c.plotted) << effectTypeText(c.code);
  }
}

// A combined type's page reads as its stages: GTR Multi 1 is five boxes,
// each holding its own block's rows, not a flat grid of 24 sliders.
TEST_F(Pages, CombinedTypeGroupsRowsByBlock) {
  createAndSettle();
  choose(window->typeList, 0x0400);
  EffectPage* page = window->effectPage;
  ASSERT_NE(page, nullptr);
  const struct {
    const char* title;
    std::vector<std::uint8_t> offsets;
  } boxes[] = {
      {"Compressor", {0x03, 0x04, 0x05, 0x06}},
      {"Overdrive", {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}},
      {"Chorus/Flanger", {0x0E, 0x0F, 0x10, 0x11, 0x12}},
      {"Delay", {0x13, 0x14, 0x15}},
      {"Effect", {0x16, 0x17, 0x18, 0x19}},
  };
  ASSERT_EQ(page->groups().size(), std::size(boxes));
  for (std::size_t b = 0; b < std::size(boxes); ++b) {
    EXPECT_EQ(page->groups()[b]->title().toStdString(), boxes[b].title);
    for (std::uint8_t offset : boxes[b].offsets)
      EXPECT_EQ(page->slider(offset)->parentWidget(), page->groups()[b]) << boxes[b].title << " " << int(offset);
  }
  EXPECT_EQ(page->sourcePanSlider()->parentWidget(), page->groups().back());
}

}  // namespace
}  // namespace gsod
