#include "app/LearnIndicator.h"

#include <QScrollBar>

#include "editor/EditorInput.h"

namespace gsod {

namespace {

// The frame's width round the slider.
constexpr int kMarkerMargin = 2;

}  // namespace

LearnIndicator::LearnIndicator(EditorInput& input, const EffectCatalog& catalog, SliderLookup slider,
                               QObject* parent)
    : QObject(parent), input_(input), catalog_(catalog), slider_(std::move(slider)) {
  expiry_.setSingleShot(true);
  // Woken a little early, it sets itself again for the rest.
  connect(&expiry_, &QTimer::timeout, this, [this] {
    input_.expireLearning();
    refresh();
  });
}

void LearnIndicator::refresh() {
  const std::optional<LearnedSlider>& waiting = input_.learningSlider();
  QScrollBar* bar = waiting && input_.learning(waiting->offset) ? slider_(waiting->offset) : nullptr;
  if (marker_ && (!bar || marker_->parentWidget() != bar->parentWidget())) delete marker_;
  if (bar) {
    if (!marker_) {
      marker_ = new QFrame(bar->parentWidget());
      marker_->setObjectName(QStringLiteral("learnMarker"));
      marker_->setFrameShape(QFrame::Box);
      marker_->setLineWidth(kMarkerMargin);
      QPalette palette = marker_->palette();
      palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
      marker_->setPalette(palette);
    }
    marker_->setGeometry(bar->geometry().adjusted(-kMarkerMargin, -kMarkerMargin, kMarkerMargin, kMarkerMargin));
    marker_->stackUnder(bar);
    marker_->show();
  }
  if (waiting) expiry_.start(static_cast<int>(input_.learningLeftMs()));
  else expiry_.stop();
}

QString LearnIndicator::prompt() const {
  const std::optional<LearnedSlider>& waiting = input_.learningSlider();
  if (!waiting) return {};
  const EffectType* type = catalog_.find(waiting->type);
  const EffectSetting* setting = type ? catalog_.param(*type, waiting->offset) : nullptr;
  if (!setting) return {};
  return tr("Move a knob for %1… (Escape cancels)").arg(QString::fromStdString(setting->caption));
}

}  // namespace gsod
