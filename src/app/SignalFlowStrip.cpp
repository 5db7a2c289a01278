#include "app/SignalFlowStrip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace gsod {

namespace {

// Room between two boxes for the arrow joining them, a box's padding
// round its text, the widest a block grows and its corners' radius.
constexpr int kArrowGap = 18;
constexpr int kPadding = 6;
constexpr int kMaxBlockWidth = 170;
constexpr int kRadius = 3;
constexpr int kArrowHead = 4;
// Branch boxes stack two to the strip's height.
constexpr int kBranchGap = 2;
constexpr int kBranchFontPixels = 10;
// How far a frame stands off the slider it marks.
constexpr int kFrameMargin = 2;
constexpr int kFrameWidth = 2;

QString marks(bool control1, bool control2) {
  QString text;
  if (control1) text += QStringLiteral(" +");
  if (control2) text += QStringLiteral(" #");
  return text;
}

QString controlTip(bool control1, bool control2) {
  QStringList lines;
  for (const auto& [moved, source] : {std::pair{control1, 1}, std::pair{control2, 2}})
    if (moved) lines << SignalFlowStrip::tr("Moved by control source %1").arg(source);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

SignalFlowStrip::SignalFlowStrip(const EffectFlow& flow, const SliderLookup& slider, QWidget* input,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("signalFlowStrip"));
  setMouseTracking(true);
  const auto sliders = [&slider](const std::vector<std::uint8_t>& offsets) {
    std::vector<QPointer<QWidget>> out;
    for (std::uint8_t offset : offsets)
      if (QWidget* w = slider(offset)) out.emplace_back(w);
    return out;
  };
  Node in{tr("In"), 0, {}, {}};
  if (input) in.sliders.emplace_back(input);
  nodes_.push_back(in);
  for (const FlowStage& stage : flow.stages) {
    QString name = QCoreApplication::translate("EffectData", stage.name.c_str());
    // The same block in both branches: told apart by number.
    if (std::count_if(flow.stages.begin(), flow.stages.end(),
                      [&stage](const FlowStage& s) { return s.name == stage.name; }) > 1)
      name += QStringLiteral(" %1").arg(stage.branch);
    nodes_.push_back(Node{name + marks(stage.control1, stage.control2), stage.branch, sliders(stage.offsets),
                          controlTip(stage.control1, stage.control2)});
  }
  nodes_.push_back(Node{tr("Out") + marks(flow.outputControl1, flow.outputControl2), 0, sliders(flow.output),
                        controlTip(flow.outputControl1, flow.outputControl2)});
  for (const Node& node : nodes_)
    for (const QPointer<QWidget>& w : node.sliders) w->installEventFilter(this);
  resize(width(), kHeight);
}

SignalFlowStrip::~SignalFlowStrip() {
  for (QPointer<QFrame>& frame : frames_) delete frame;
}

QFont SignalFlowStrip::nodeFont(int node) const {
  QFont f = font();
  if (nodeBranch(node)) f.setPixelSize(kBranchFontPixels);
  return f;
}

bool SignalFlowStrip::isLit(int node) const {
  return node == framed_ || std::find(sliderNodes_.begin(), sliderNodes_.end(), node) != sliderNodes_.end();
}

std::vector<const QWidget*> SignalFlowStrip::framedSliders() const {
  std::vector<const QWidget*> out;
  if (framed_ < 0) return out;
  for (const QPointer<QWidget>& w : nodes_[static_cast<std::size_t>(framed_)].sliders)
    if (w) out.push_back(w);
  return out;
}

// The input and output at either end sized to their texts; the blocks
// share the room between, in a row or, in branches, one over the other.
const std::vector<QRect>& SignalFlowStrip::rects() const {
  if (placedFor_ == size() && rects_.size() == nodes_.size()) return rects_;
  placedFor_ = size();
  rects_.assign(nodes_.size(), QRect());
  const auto textWidth = [this](std::size_t i) {
    return QFontMetrics(nodeFont(static_cast<int>(i))).horizontalAdvance(nodes_[i].text) + 2 * kPadding;
  };
  const std::size_t last = nodes_.size() - 1;
  const int h = height() - 1;
  rects_.front() = QRect(0, 0, textWidth(0), h);
  const std::size_t blocks = nodes_.size() - 2;
  const bool branched = blocks > 0 && nodes_[1].branch != 0;
  const int columns = branched ? 1 : static_cast<int>(blocks);
  const int outWidth = textWidth(last);
  int x = rects_.front().right() + kArrowGap;
  if (columns > 0) {
    const int share = (width() - 1 - x - outWidth - kArrowGap * columns) / columns;
    int blockWidth = std::min(share, kMaxBlockWidth);
    for (std::size_t i = 1; i < last; ++i) blockWidth = std::max(blockWidth, std::min(share, textWidth(i)));
    const int branchHeight = (h - kBranchGap) / 2;
    for (std::size_t i = 1; i < last; ++i) {
      if (branched) {
        rects_[i] = QRect(x, nodes_[i].branch == 1 ? 0 : h - branchHeight, blockWidth, branchHeight);
      } else {
        rects_[i] = QRect(x, 0, blockWidth, h);
        x += blockWidth + kArrowGap;
      }
    }
    if (branched) x += blockWidth + kArrowGap;
  }
  rects_.back() = QRect(x, 0, outWidth, h);
  return rects_;
}

void SignalFlowStrip::drawArrow(QPainter& painter, QPoint from, QPoint to) const {
  painter.drawLine(from, to);
  painter.drawLine(to, to + QPoint(-kArrowHead, -kArrowHead));
  painter.drawLine(to, to + QPoint(-kArrowHead, kArrowHead));
}

void SignalFlowStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& p = palette();
  const QPen line(p.color(QPalette::WindowText), 1);
  painter.setPen(line);
  const std::vector<QRect>& r = rects();
  const QRect& in = r.front();
  const QRect& out = r.back();
  const auto leftMid = [](const QRect& r) { return QPoint(r.left(), r.center().y()); };
  const auto rightMid = [](const QRect& r) { return QPoint(r.right() + 1, r.center().y()); };
  if (nodes_.size() == 2) {
    drawArrow(painter, rightMid(in), leftMid(out));
  } else if (nodes_[1].branch == 0) {
    for (std::size_t i = 1; i < nodes_.size(); ++i) drawArrow(painter, rightMid(r[i - 1]), leftMid(r[i]));
  } else {
    // A fork after the input and a join before the output.
    const int forkX = in.right() + kArrowGap / 2;
    const int joinX = out.left() - kArrowGap / 2;
    painter.drawLine(rightMid(in), QPoint(forkX, in.center().y()));
    for (std::size_t i = 1; i + 1 < nodes_.size(); ++i) {
      const int y = r[i].center().y();
      painter.drawLine(QPoint(forkX, in.center().y()), QPoint(forkX, y));
      drawArrow(painter, QPoint(forkX, y), leftMid(r[i]));
      painter.drawLine(rightMid(r[i]), QPoint(joinX, y));
      painter.drawLine(QPoint(joinX, y), QPoint(joinX, out.center().y()));
    }
    drawArrow(painter, QPoint(joinX, out.center().y()), leftMid(out));
  }
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    const bool lit = isLit(static_cast<int>(i));
    const bool end = i == 0 || i + 1 == nodes_.size();
    painter.setPen(line);
    painter.setBrush(lit ? p.color(QPalette::Highlight) : p.color(end ? QPalette::Window : QPalette::Button));
    painter.drawRoundedRect(QRectF(r[i]).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setPen(p.color(lit ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.setFont(nodeFont(static_cast<int>(i)));
    const QFontMetrics metrics(painter.font());
    painter.drawText(r[i], Qt::AlignCenter, metrics.elidedText(n.text, Qt::ElideRight, r[i].width() - kPadding));
  }
}

int SignalFlowStrip::nodeAt(QPoint at) const {
  const std::vector<QRect>& r = rects();
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].contains(at)) return static_cast<int>(i);
  return -1;
}

void SignalFlowStrip::mouseMoveEvent(QMouseEvent* event) {
  const int node = nodeAt(event->position().toPoint());
  if (node == hovered_) return;
  hovered_ = node;
  setToolTip(node >= 0 ? nodes_[static_cast<std::size_t>(node)].tip : QString());
  frameSliders();
}

void SignalFlowStrip::mousePressEvent(QMouseEvent* event) {
  const int node = nodeAt(event->position().toPoint());
  pinned_ = node == pinned_ ? -1 : node;
  frameSliders();
}

void SignalFlowStrip::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = -1;
  frameSliders();
}

bool SignalFlowStrip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    sliderNodes_.clear();
    if (event->type() == QEvent::Enter)
      for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (const QPointer<QWidget>& w : nodes_[i].sliders)
          if (w == watched) sliderNodes_.push_back(static_cast<int>(i));
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void SignalFlowStrip::frameSliders() {
  const int node = hovered_ >= 0 ? hovered_ : pinned_;
  update();
  if (node == framed_) return;
  framed_ = node;
  for (QPointer<QFrame>& frame : frames_) delete frame;
  frames_.clear();
  for (const QWidget* w : framedSliders()) {
    auto* frame = new QFrame(w->parentWidget());
    frame->setObjectName(QStringLiteral("flowHighlight"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(kFrameWidth);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    frame->setPalette(framePalette);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(w->geometry().adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
    frame->show();
    frame->raise();
    frames_.emplace_back(frame);
  }
}

}  // namespace gsod
