// The signal-flow strip over a page: its blocks in the data's order, each
// framing exactly its own sliders when hovered or clicked, and a hovered
// slider lighting its block.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <set>

#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Strip = test::MainWindowFixture;
using Offsets = std::vector<std::uint8_t>;
constexpr std::uint8_t kSourcePan = 0xFF;  // the input's slider, not a setting

struct Case {
  const char* name;
  std::uint16_t code;
  std::vector<QString> nodes;
  std::vector<int> branches;
  // What hovering each node frames, input to output.
  std::vector<Offsets> framed;
};

const Case kCases[] = {
    {"series", 0x0400,
     {"In", "Compressor", "Overdrive +", "Chorus/Flanger", "Delay #", "Out"},
     {0, 0, 0, 0, 0, 0},
     {{kSourcePan}, {0x03, 0x04, 0x05, 0x06}, {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D},
      {0x0E, 0x0F, 0x10, 0x11, 0x12}, {0x13, 0x14, 0x15}, {0x16, 0x17, 0x18, 0x19}}},
    {"parallel", 0x1100,
     {"In", "Chorus +", "Delay #", "Out"},
     {0, 1, 2, 0},
     {{kSourcePan}, {0x03, 0x04, 0x05, 0x07, 0x12, 0x13}, {0x08, 0x09, 0x0A, 0x0C, 0x14, 0x15},
      {0x16, 0x17, 0x18, 0x19}}},
    {"simple", 0x0102,
     {"In", "Enhancer + #", "Out"},
     {0, 0, 0},
     {{kSourcePan}, {0x03, 0x04}, {0x13, 0x14, 0x16, 0x17, 0x18, 0x19}}},
    // The designed page: one block twice, numbered.
    {"designed", 0x1103,
     {"In", "Overdrive 1 +", "Overdrive 2 #", "Out"},
     {0, 1, 2, 0},
     {{kSourcePan}, {0x03, 0x04, 0x05, 0x06, 0x12, 0x13}, {0x08, 0x09, 0x0A, 0x0B, 0x14, 0x15},
      {0x16, 0x17, 0x18, 0x19}}},
};

void hover(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &move);
}

void leave(QWidget* w) {
  QEvent out(QEvent::Leave);
  QCoreApplication::sendEvent(w, &out);
}

void enter(QWidget* w) {
  QEnterEvent in(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
  QCoreApplication::sendEvent(w, &in);
}

// The frames shown, each round the slider it marks.
std::set<const QWidget*> framesShown(const std::set<const QWidget*>& candidates, const QWidget* window) {
  std::set<const QWidget*> marked;
  for (const QFrame* frame : window->findChildren<QFrame*>(QStringLiteral("flowHighlight"))) {
    if (!frame->isVisibleTo(window)) continue;
    for (const QWidget* slider : candidates)
      if (slider->parentWidget() == frame->parentWidget() && frame->geometry().contains(slider->geometry()))
        marked.insert(slider);
  }
  return marked;
}

TEST_F(Strip, BlocksFromTheDataFrameTheirOwnSliders) {
  createAndSettle();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.code != editor.effectType().code) {
      const int position = window->typeList->positionOf(c.code);
      ASSERT_GE(position, 0);
      window->typeList->setCurrentIndex(position);
      emit window->typeList->activated(position);
    }
    EffectPage* page = window->effectPage;
    const bool designed = c.code == editor.catalog().defaultType().code;
    ASSERT_EQ(page == nullptr, designed);
    SignalFlowStrip* strip = designed ? window->designedFlow : page->flow();
    ASSERT_NE(strip, nullptr);
    const auto slider = [&](std::uint8_t offset) -> QWidget* {
      if (offset == kSourcePan) return designed ? window->ui.sourcePanSlider : page->sourcePanSlider();
      return designed ? window->ui.slider(offset) : page->slider(offset);
    };

    ASSERT_EQ(strip->nodeCount(), static_cast<int>(c.nodes.size()));
    std::set<const QWidget*> all;
    for (std::size_t n = 0; n < c.nodes.size(); ++n) {
      EXPECT_EQ(strip->nodeText(static_cast<int>(n)), c.nodes[n]);
      EXPECT_EQ(strip->nodeBranch(static_cast<int>(n)), c.branches[n]) << n;
      for (std::uint8_t offset : c.framed[n]) {
        ASSERT_NE(slider(offset), nullptr) << int(offset);
        all.insert(slider(offset));
      }
    }

    for (std::size_t n = 0; n < c.nodes.size(); ++n) {
      SCOPED_TRACE(c.nodes[n].toStdString());
      std::set<const QWidget*> expected;
      for (std::uint8_t offset : c.framed[n]) expected.insert(slider(offset));
      hover(strip, strip->nodeRect(static_cast<int>(n)).center());
      const std::vector<const QWidget*> framed = strip->framedSliders();
      EXPECT_EQ(std::set<const QWidget*>(framed.begin(), framed.end()), expected);
      EXPECT_EQ(framesShown(all, window.get()), expected);
      for (int other = 0; other < strip->nodeCount(); ++other)
        EXPECT_EQ(strip->isLit(other), other == static_cast<int>(n)) << other;
      leave(strip);
      EXPECT_TRUE(framesShown(all, window.get()).empty());

      // A slider under the mouse lights its block, and only that.
      for (std::uint8_t offset : c.framed[n]) {
        enter(slider(offset));
        for (int other = 0; other < strip->nodeCount(); ++other)
          EXPECT_EQ(strip->isLit(other), other == static_cast<int>(n)) << int(offset) << " node " << other;
        leave(slider(offset));
        EXPECT_FALSE(strip->isLit(static_cast<int>(n))) << int(offset);
      }
    }

    // A click keeps a block's sliders framed after the mouse left; a
    // second click lets them go.
    const QPoint block = strip->nodeRect(1).center();
    QTest::mouseClick(strip, Qt::LeftButton, {}, block);
    leave(strip);
    EXPECT_EQ(strip->framedSliders().size(), c.framed[1].size());
    QTest::mouseClick(strip, Qt::LeftButton, {}, block);
    leave(strip);
    EXPECT_TRUE(strip->framedSliders().empty());
  }
}

// The designed page keeps its boxes where they were; its strip runs under
// them, above the row below, only while the page shows.
TEST_F(Strip, DesignedPageStripFitsUnderItsBoxes) {
  createAndSettle();
  const MainWindowUi& ui = window->ui;
  const QRect strip = window->designedFlow->geometry();
  EXPECT_EQ(ui.od1Group->geometry(), QRect(32, 64, 225, 265));
  EXPECT_EQ(ui.effectGroup->geometry(), QRect(536, 64, 217, 265));
  for (const QWidget* w : std::initializer_list<const QWidget*>{
           ui.od1Group, ui.od2Group, ui.effectGroup, ui.assignButton, ui.museButton, ui.deviceList, ui.toneNameEdit})
    EXPECT_FALSE(strip.intersects(w->geometry())) << w->objectName().toStdString();
  EXPECT_LE(strip.right(), ui.effectGroup->geometry().right());
  EXPECT_TRUE(window->designedFlow->isVisibleTo(window.get()));
  const int position = window->typeList->positionOf(0x0400);
  window->typeList->setCurrentIndex(position);
  emit window->typeList->activated(position);
  EXPECT_FALSE(window->designedFlow->isVisibleTo(window.get()));
}

}  // namespace
}  // namespace gsod
