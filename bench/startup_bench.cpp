// Start-up: time from process start to the main window painted, beside
// the same for an empty Qt window of the same size (the floor of any Qt
// program here, measured in the same run), and the longest event-loop
// stall while the start-up sequence goes out. Runs itself as a child
// process so the figures include exec, dynamic loading and Qt's own
// start-up.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "EventLoopProbe.h"
#include "app/FontConfigWarmUp.h"
#include "app/JapaneseFont.h"
#include "app/MainWindow.h"
#include "midi/backends/MidiBackends.h"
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

// The window the program opens on a first run.
constexpr int kWindowWidth = 820;
constexpr int kWindowHeight = 700;
// Start-up has finished on the wire (about 200 ms of waits) by then.
constexpr int kRunMs = 600;

int emptyChild(int argc, char** argv) {
  QApplication app(argc, argv);
  EventLoopProbe probe;
  FirstPaint paint(probe);
  QWidget window;
  window.resize(kWindowWidth, kWindowHeight);
  window.installEventFilter(&paint);
  window.show();
  QTimer::singleShot(kRunMs, &app, &QApplication::quit);
  app.exec();
  std::printf("%lld 0 0 0\n", paint.atNs);
  return 0;
}

int programChild(int argc, char** argv) {
  using namespace gsod;
  const FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  installJapaneseFontSubstitutions();
  EventLoopProbe probe;
  const std::unique_ptr<MidiOutService> service = makeOutService();
  Editor editor(*service, &SendQueueTimer::steadyNowUs);
  SendQueueTimer timer(editor.queue());
  MainWindowDeps deps;
  deps.editor = &editor;
  deps.showMessage = [](QWidget*, const QString&, std::function<void()> closed) { closed(); };
  deps.onShutdownDone = [] { QApplication::quit(); };
  const long long buildStart = monotonicNs();
  MainWindow window(std::move(deps));
  const double buildMs = static_cast<double>(monotonicNs() - buildStart) / 1e6;
  timer.startAfterFirstPaint(window);
  FirstPaint paint(probe);
  window.installEventFilter(&paint);
  window.show();
  double shownStallMs = 0;
  QTimer::singleShot(kRunMs, &window, [&] {
    shownStallMs = probe.worstStallMs();
    probe.stop();
    window.close();
  });
  app.exec();
  std::printf("%lld %.3f %.3f %zu\n", paint.atNs, buildMs, shownStallMs,
              editor.devices().names.size());
  return 0;
}

struct ChildFigures {
  double paintedMs = 0;  // from fork to the first paint
  double buildMs = 0;
  double stallMs = 0;
  std::size_t devices = 0;
};

// Runs this program again with `mode` and reads its figures; false when
// it gave none.
bool runChild(const char* self, const char* mode, ChildFigures& figures) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const long long t0 = monotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    execl("/proc/self/exe", self, mode, static_cast<char*>(nullptr));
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
  if (std::sscanf(out.c_str(), "%lld %lf %lf %zu", &paintNs, &figures.buildMs, &figures.stallMs,
                  &figures.devices) != 4 ||
      paintNs == 0) {
    std::fprintf(stderr, "%s child gave no figures: %s\n", mode, out.c_str());
    return false;
  }
  figures.paintedMs = static_cast<double>(paintNs - t0) / 1e6;
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return programChild(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--empty-child") == 0) return emptyChild(argc, argv);
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  if (runs < 1) return 1;
  std::vector<double> shown, empty, construction, stall;
  std::size_t devices = 0;
  // Turn about, so both see the same machine.
  for (int i = 0; i < runs; ++i) {
    ChildFigures program, bare;
    if (!runChild(argv[0], "--child", program) || !runChild(argv[0], "--empty-child", bare))
      return 1;
    shown.push_back(program.paintedMs);
    construction.push_back(program.buildMs);
    stall.push_back(program.stallMs);
    empty.push_back(bare.paintedMs);
    devices = program.devices;
  }
  auto report = [](const char* what, std::vector<double> v, const char* goal) {
    std::sort(v.begin(), v.end());
    std::printf("%-34s min %7.1f  median %7.1f  max %7.1f ms   (goal %s)\n", what, v.front(),
                v[v.size() / 2], v.back(), goal);
  };
  std::printf("start-up over %d runs (platform %s, %zu output ports listed)\n", runs,
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default",
              devices);
  report("process start -> window painted", shown, "< 1.2 x empty window");
  report("empty window of the same size", empty, "-");
  report("window construction (not shown)", construction, "-");
  report("stall once shown (start-up sends)", stall, "< 20 ms");
  std::printf("%-34s %.2f (goal <= 1.2)\n", "painted / empty window (medians)",
              median(shown) / median(empty));
  return 0;
}
