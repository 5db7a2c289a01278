// Start-up: time from process start to the main window painted, and the
// longest event-loop stall while the start-up sequence goes out.
// Runs itself as a child process so the figure includes exec, dynamic
// loading and Qt's own start-up.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "EventLoopProbe.h"
#include "app/JapaneseFont.h"
#include "app/MainWindow.h"
#include "midi/backends/rtmidi/RtMidiOutService.h"
#include "app/SendQueueTimer.h"

namespace {

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

// Notes the first paint and starts the stall probe there: from then on
// a stall is a window the user sees frozen.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(EventLoopProbe& probe) : probe_(probe) {}
  long long atNs = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && atNs == 0) {
      atNs = monotonicNs();
      probe_.start();
    }
    return false;
  }

 private:
  EventLoopProbe& probe_;
};

int child(int argc, char** argv) {
  using namespace gsod;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  installJapaneseFontSubstitutions();
  EventLoopProbe probe;
  RtMidiOutService service{RtMidiOptions{}};
  Editor editor(service, &SendQueueTimer::steadyNowUs);
  SendQueueTimer timer(editor.queue());
  MainWindowDeps deps;
  deps.editor = &editor;
  deps.showMessage = [](QWidget*, const QString&, std::function<void()> closed) { closed(); };
  deps.onShutdownDone = [] { QApplication::quit(); };
  const long long buildStart = monotonicNs();
  MainWindow window(std::move(deps));
  const double buildMs = static_cast<double>(monotonicNs() - buildStart) / 1e6;
  FirstPaint paint(probe);
  window.installEventFilter(&paint);
  window.show();
  // Let start-up finish on the wire (200 ms of waits), then close.
  double shownStallMs = 0;
  QTimer::singleShot(600, &window, [&] {
    shownStallMs = probe.worstStallMs();
    probe.stop();
    window.close();
  });
  app.exec();
  std::printf("%lld %.3f %.3f\n", paint.atNs, buildMs, shownStallMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  std::vector<double> shown, stallBefore, stall;  // stallBefore: construction time
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const long long t0 = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      execl("/proc/self/exe", argv[0], "--child", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long paintNs = 0;
    double before = 0, worst = 0;
    if (std::sscanf(out.c_str(), "%lld %lf %lf", &paintNs, &before, &worst) != 3 || paintNs == 0) {
      std::fprintf(stderr, "child gave no figures: %s\n", out.c_str());
      return 1;
    }
    shown.push_back(static_cast<double>(paintNs - t0) / 1e6);
    stallBefore.push_back(before);
    stall.push_back(worst);
  }
  auto report = [](const char* what, std::vector<double> v, const char* goal) {
    std::sort(v.begin(), v.end());
    std::printf("%-34s min %7.1f  median %7.1f  max %7.1f ms   (goal %s)\n", what, v.front(),
                v[v.size() / 2], v.back(), goal);
  };
  std::printf("start-up over %d runs (platform %s)\n", runs,
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default");
  report("process start -> window painted", shown, "< 300 ms");
  report("window construction (not shown)", stallBefore, "-");
  report("stall once shown (start-up sends)", stall, "< 20 ms");
  return 0;
}
