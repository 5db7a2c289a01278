// What the eye meets first, in both languages and both kinds of theme:
// captions clear of their boxes, the Options arrow inside the window,
// assigned parts told apart from the selected one, a typed value's box
// beside its caption, every built page's boxes one per block, and every
// signal flow's blocks named whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "support/OdOffsets.h"
#include "support/TranslatedWindowFixture.h"

namespace gsod {
namespace {

using test::TranslatedWindowFixture;

// WCAG 2's contrast ratio, written out here apart from the program's.
double channelLight(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(QRgb c) {
  return 0.2126 * channelLight(qRed(c)) + 0.7152 * channelLight(qGreen(c)) + 0.0722 * channelLight(qBlue(c));
}
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

enum class Theme { Light, Dark };

struct Layout : TranslatedWindowFixture, testing::WithParamInterface<std::tuple<Language, Theme>> {
  QPalette saved = QApplication::palette();
  void SetUp() override {
    if (std::get<1>(GetParam()) == Theme::Dark) QApplication::setPalette(darkPalette());
    createIn(std::get<0>(GetParam()));
  }
  void TearDown() override { QApplication::setPalette(saved); }
};

QRect inWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

TEST_P(Layout, TopRowCaptionsKeepClearOfTheirBoxes) {
  const MainWindowUi& ui = window->ui;
  for (const auto& [label, edit] : {std::pair{ui.programLabel, ui.programEdit}, std::pair{ui.bankLabel, ui.bankEdit}}) {
    const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_LT(textEnd + 2, edit->x()) << label->text().toStdString();
  }
}

TEST_P(Layout, RowsBelowTheFormEndInsideTheWindow) {
  const QToolButton* options = window->connectionRow->optionsButton;
  EXPECT_GE(options->width(), options->sizeHint().width()) << "the Options arrow is drawn whole";
  // The rows below the form end where the monitor does, inside the window.
  const int edge = window->monitorPanel->geometry().right();
  EXPECT_LE(inWindow(options, window.get()).right(), edge);
  EXPECT_LE(inWindow(window->controllerRow, window.get()).right(), edge);
  for (const QLabel* label : window->controllerRow->findChildren<QLabel*>())
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
}

// The selected part is framed, an assigned one filled: in either theme a
// glance tells them apart, and neither looks like a part that is neither.
TEST_P(Layout, AssignedPartsStandOffTheSelectedOne) {
  editor.selectPart(GsPart(3));
  editor.setPartAssigned(GsPart(5), true);
  run();
  const auto grab = [this](int part) {
    return window->partRow->partButtons[static_cast<std::size_t>(part - 1)]->grab().toImage();
  };
  const QImage plain = grab(7), selected = grab(3), assigned = grab(5);
  const QPoint face(4, plain.height() / 2);  // left of the number
  const QPoint frame(1, plain.height() / 2);
  EXPECT_GE(contrast(assigned.pixel(face), plain.pixel(face)), 3.0) << "fill";
  EXPECT_GE(contrast(selected.pixel(frame), plain.pixel(frame)), 3.0) << "frame";
  EXPECT_LT(contrast(selected.pixel(face), plain.pixel(face)), 1.5) << "the selected part is not filled";
  // The assigned part's number reads on its fill (antialiased pixels fall
  // a little short of the colour chosen for it).
  double best = 1.0;
  for (int y = 0; y < assigned.height(); ++y)
    for (int x = 3; x < assigned.width() - 3; ++x)
      best = std::max(best, contrast(assigned.pixel(x, y), assigned.pixel(face)));
  EXPECT_GE(best, 4.0) << "number on the fill";
}

TEST_P(Layout, TypedValueBoxLeavesTheCaptionVisible) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QLabel* readout = window->readouts->effect(od::Od1Drive);
  ASSERT_NE(readout, nullptr);
  QTest::mouseDClick(readout, Qt::LeftButton);
  QLineEdit* edit = nullptr;
  for (QLineEdit* e : window->findChildren<QLineEdit*>(QStringLiteral("valueEntry")))
    if (e->isVisible()) edit = e;
  ASSERT_NE(edit, nullptr);
  const QLabel* caption = window->ui.effectCaptions[1];
  ASSERT_EQ(caption->text(), QStringLiteral("+OD1 Drive"));
  const QRect text(inWindow(caption, window.get()).topLeft(),
                   QSize(caption->fontMetrics().horizontalAdvance(caption->text()), caption->height()));
  EXPECT_FALSE(inWindow(edit, window.get()).intersects(text));
  EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("127")));
}

// Every type's signal flow names its blocks whole, in either language:
// the nodes side by side (a branch's over the other) inside the strip.
struct FlowLayout : TranslatedWindowFixture, testing::WithParamInterface<Language> {
  void SetUp() override { createIn(GetParam()); }
};

TEST_P(FlowLayout, EveryBlockReadsWhole) {
  run();
  const EffectCatalog& catalog = editor.catalog();
  for (const EffectType& type : catalog.types()) {
    SCOPED_TRACE(type.name);
    const int position = window->typeList->positionOf(type.code);
    window->typeList->setCurrentIndex(position);
    emit window->typeList->activated(position);
    const SignalFlowStrip* strip =
        type.code == catalog.defaultType().code ? window->designedFlow : window->effectPage->flow();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->nodeCount(), static_cast<int>(type.flow.stages.size()) + 2);
    for (int n = 0; n < strip->nodeCount(); ++n) {
      const QRect node = strip->nodeRect(n);
      EXPECT_TRUE(strip->rect().contains(node)) << n;
      EXPECT_LE(QFontMetrics(strip->nodeFont(n)).horizontalAdvance(strip->nodeText(n)), node.width())
          << strip->nodeText(n).toStdString();
      for (int m = n + 1; m < strip->nodeCount(); ++m)
        EXPECT_FALSE(node.intersects(strip->nodeRect(m))) << n << " and " << m;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FlowLayout, testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) {
                           return std::string(info.param == Language::Japanese ? "Japanese" : "English");
                         });

INSTANTIATE_TEST_SUITE_P(LanguagesAndThemes, Layout,
                         testing::Combine(testing::Values(Language::Japanese, Language::English),
                                          testing::Values(Theme::Light, Theme::Dark)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Language::Japanese ? "Japanese" : "English") +
                                  (std::get<1>(info.param) == Theme::Dark ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace gsod
