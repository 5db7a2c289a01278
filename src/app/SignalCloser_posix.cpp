#include "app/SignalCloser.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace gsod {

namespace {
// Written from the signal handler; only async-signal-safe calls there.
int g_signalFds[2] = {-1, -1};

void handleSignal(int) {
  const char c = 1;
  [[maybe_unused]] auto n = ::write(g_signalFds[0], &c, 1);
}
}  // namespace

SignalCloser::SignalCloser(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (g_signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFds) != 0) return;
  // Both ends: the handler must never block, and onSignal() drains the
  // read end until it would block.
  ::fcntl(g_signalFds[0], F_SETFL, O_NONBLOCK);
  ::fcntl(g_signalFds[1], F_SETFL, O_NONBLOCK);
  auto* notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &SignalCloser::onSignal);
  struct sigaction sa {};
  sa.sa_handler = handleSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
}

SignalCloser::~SignalCloser() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}

void SignalCloser::onSignal() {
  char buf[16];
  while (::read(g_signalFds[1], buf, sizeof buf) > 0) {
  }
  if (onSignal_) onSignal_();
}

}  // namespace gsod
