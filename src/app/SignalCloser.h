#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace gsod {

// Turns SIGTERM and SIGINT into a call on the event loop (the window's
// close), so a Ctrl+C or a session logout runs the same shutdown as the
// user closing it.
class SignalCloser : public QObject {
  Q_OBJECT
 public:
  explicit SignalCloser(std::function<void()> onSignal, QObject* parent = nullptr);
  ~SignalCloser() override;

 private slots:
  void onSignal();

 private:
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace gsod
