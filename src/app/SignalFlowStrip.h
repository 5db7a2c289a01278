#pragma once
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "effect/EffectFlow.h"

class QFrame;
class QPainter;

namespace gsod {

// A type's signal flow drawn as a strip: the input, its blocks in series
// or in two branches meeting again, the output. Hovering or clicking a
// block frames the sliders of its settings (a click keeps them framed
// until the next); hovering a slider lights its block. A block a control
// source moves carries that source's mark (+ or #), as its captions do.
class SignalFlowStrip : public QWidget {
  Q_OBJECT
 public:
  // The slider shown for a setting, null when the page shows none.
  using SliderLookup = std::function<QWidget*(std::uint8_t offset)>;
  static constexpr int kHeight = 28;

  // `input` is the source pan's slider: the part's pan ahead of the effect.
  SignalFlowStrip(const EffectFlow& flow, const SliderLookup& slider, QWidget* input, QWidget* parent);
  ~SignalFlowStrip() override;

  // The input, the blocks in the flow's order, the output.
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  QString nodeText(int node) const { return nodes_[static_cast<std::size_t>(node)].text; }
  QRect nodeRect(int node) const { return rects()[static_cast<std::size_t>(node)]; }
  // 0 for a node in series, else the branch (1 above, 2 below).
  int nodeBranch(int node) const { return nodes_[static_cast<std::size_t>(node)].branch; }
  // A branch's block is half the strip high: its name in a smaller font.
  QFont nodeFont(int node) const;
  bool isLit(int node) const;
  // The sliders framed now.
  std::vector<const QWidget*> framedSliders() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Node {
    QString text;
    int branch = 0;
    std::vector<QPointer<QWidget>> sliders;
    // Which control sources move it, said on hovering.
    QString tip;
  };
  // Where the nodes sit at the strip's present size (a hidden strip has
  // no resize events to place them by).
  const std::vector<QRect>& rects() const;
  int nodeAt(QPoint at) const;
  // Frames the sliders of the hovered block, else of the clicked one.
  void frameSliders();
  void drawArrow(QPainter& painter, QPoint from, QPoint to) const;

  std::vector<Node> nodes_;
  mutable std::vector<QRect> rects_;
  mutable QSize placedFor_;
  int hovered_ = -1;
  int pinned_ = -1;
  int framed_ = -1;
  // The blocks of the slider under the mouse.
  std::vector<int> sliderNodes_;
  std::vector<QPointer<QFrame>> frames_;
};

}  // namespace gsod
