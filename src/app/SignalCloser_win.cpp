#include "app/SignalCloser.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QMetaObject>
#include <atomic>
#include <utility>

namespace gsod {

namespace {
// Windows runs the handler on a thread of its own.
std::atomic<SignalCloser*> g_closer{nullptr};
std::atomic<bool> g_closerGone{false};

// After a close, logoff or shutdown event, Windows ends the process as
// soon as the handler returns (and after 5 s at most anyway): wait there
// for the shutdown sequence instead.
constexpr DWORD kShutdownGraceMs = 4500;
constexpr DWORD kPollMs = 50;

BOOL WINAPI handleConsoleEvent(DWORD event) {
  SignalCloser* closer = g_closer.load();
  if (closer == nullptr) return FALSE;
  QMetaObject::invokeMethod(closer, "onSignal", Qt::QueuedConnection);
  const bool ending = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
                      event == CTRL_SHUTDOWN_EVENT;
  for (DWORD waited = 0; ending && !g_closerGone.load() && waited < kShutdownGraceMs;
       waited += kPollMs)
    ::Sleep(kPollMs);
  return TRUE;
}
}  // namespace

SignalCloser::SignalCloser(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  g_closerGone = false;
  g_closer = this;
  ::SetConsoleCtrlHandler(handleConsoleEvent, TRUE);
}

SignalCloser::~SignalCloser() {
  ::SetConsoleCtrlHandler(handleConsoleEvent, FALSE);
  g_closer = nullptr;
  g_closerGone = true;
}

void SignalCloser::onSignal() {
  if (onSignal_) onSignal_();
}

}  // namespace gsod
