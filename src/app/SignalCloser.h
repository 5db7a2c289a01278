#pragma once
#include <QObject>
#include <functional>

namespace gsod {

// Turns SIGTERM and SIGINT into a call on the event loop (the window's
// close), so a Ctrl+C or a session logout runs the same shutdown as the
// user closing it. One file per system: SignalCloser_posix.cpp (signals),
// SignalCloser_win.cpp (console control events: Ctrl+C, console closed,
// logoff, shutdown).
class SignalCloser : public QObject {
  Q_OBJECT
 public:
  explicit SignalCloser(std::function<void()> onSignal, QObject* parent = nullptr);
  ~SignalCloser() override;

 private slots:
  void onSignal();

 private:
  std::function<void()> onSignal_;
};

}  // namespace gsod
