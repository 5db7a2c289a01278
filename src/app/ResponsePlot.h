#pragma once
#include <QWidget>

#include "effect/ResponseCurve.h"

namespace gsod {

// A small frequency-response plot: the textbook response of a type's
// filters at the settings shown, 20 Hz to 20 kHz on a log axis, ±15 dB.
class ResponsePlot : public QWidget {
  Q_OBJECT
 public:
  explicit ResponsePlot(QWidget* parent);

  // The curve drawn, as the page last gave it.
  const ResponseCurve& curve() const { return curve_; }
  void setCurve(ResponseCurve curve);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double xOf(double hz) const;
  double yOf(double db) const;
  double hzAt(double x) const;
  void paintGrid(QPainter& painter) const;

  ResponseCurve curve_;
};

}  // namespace gsod
