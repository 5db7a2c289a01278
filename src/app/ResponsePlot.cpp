#include "app/ResponsePlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace gsod {

namespace {

constexpr double kLowestHz = 20.0;
constexpr double kHighestHz = 20000.0;
constexpr double kRangeDb = 15.0;
constexpr double kGridHz[] = {100.0, 1000.0, 10000.0};
constexpr const char* kGridHzTexts[] = {"100", "1k", "10k"};
constexpr double kGridDb[] = {-12.0, -6.0, 0.0, 6.0, 12.0};
constexpr double kLabelledDb = 12.0;
constexpr int kLabelPointSize = 7;
constexpr int kLabelInset = 2;
constexpr double kCurveWidth = 1.5;
constexpr int kFillAlpha = 60;

}  // namespace

ResponsePlot::ResponsePlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("responsePlot"));
  setToolTip(tr("The textbook response of these settings, not a measurement of the module"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResponsePlot::setCurve(ResponseCurve curve) {
  curve_ = std::move(curve);
  update();
}

double ResponsePlot::xOf(double hz) const {
  return (width() - 1) * std::log(hz / kLowestHz) / std::log(kHighestHz / kLowestHz);
}

double ResponsePlot::hzAt(double x) const {
  return kLowestHz * std::pow(kHighestHz / kLowestHz, x / std::max(1, width() - 1));
}

double ResponsePlot::yOf(double db) const {
  const double clamped = std::clamp(db, -kRangeDb, kRangeDb);
  return (height() - 1) * (kRangeDb - clamped) / (2 * kRangeDb);
}

void ResponsePlot::paintGrid(QPainter& painter) const {
  painter.setPen(palette().color(QPalette::Mid));
  for (double db : kGridDb) painter.drawLine(QPointF(0, yOf(db)), QPointF(width(), yOf(db)));
  for (double hz : kGridHz) painter.drawLine(QPointF(xOf(hz), 0), QPointF(xOf(hz), height()));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawLine(QPointF(0, yOf(0)), QPointF(width(), yOf(0)));

  QFont small = font();
  small.setPointSize(kLabelPointSize);
  painter.setFont(small);
  painter.setPen(palette().color(QPalette::PlaceholderText));
  const int baseline = height() - kLabelInset - painter.fontMetrics().descent();
  for (std::size_t i = 0; i < std::size(kGridHz); ++i) {
    // Right of its line, or left of it where the plot ends first.
    const QString label = QString::fromLatin1(kGridHzTexts[i]);
    const int labelWidth = painter.fontMetrics().horizontalAdvance(label);
    const double x = xOf(kGridHz[i]);
    const double left = x + kLabelInset + labelWidth < width() ? x + kLabelInset : x - kLabelInset - labelWidth;
    painter.drawText(QPointF(left, baseline), label);
  }
  const int ascent = painter.fontMetrics().ascent();
  for (double db : {kLabelledDb, -kLabelledDb})
    painter.drawText(QPointF(kLabelInset, yOf(db) + ascent / 2.0),
                     QStringLiteral("%1%2dB").arg(db > 0 ? QStringLiteral("+") : QString()).arg(db));
}

void ResponsePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  paintGrid(painter);

  // One point a pixel column: the curve is as smooth as the screen shows.
  QPainterPath line;
  for (int x = 0; x < width(); ++x) {
    const QPointF p(x, yOf(curve_.gainDb(hzAt(x))));
    if (x == 0) line.moveTo(p);
    else line.lineTo(p);
  }
  QPainterPath area = line;
  area.lineTo(width() - 1, yOf(0));
  area.lineTo(0, yOf(0));
  area.closeSubpath();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = palette().color(QPalette::Highlight);
  QColor fill = accent;
  fill.setAlpha(kFillAlpha);
  painter.fillPath(area, fill);
  painter.setPen(QPen(accent, kCurveWidth));
  painter.drawPath(line);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace gsod
