#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace gsod {

// Turns SIGTERM and SIGINT into a close of the given window, so a Ctrl+C
// or a session logout runs the same shutdown as the user closing it.
class SignalCloser : public QObject {
  Q_OBJECT
 public:
  explicit SignalCloser(QWidget* window, QObject* parent = nullptr);
  ~SignalCloser() override;

 private slots:
  void onSignal();

 private:
  QPointer<QWidget> window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace gsod
