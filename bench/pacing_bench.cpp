// How fast a slider gesture reaches the module under the classic and the
// module pacing, through the real event loop, the real send queue and its
// timer (steady clock), with a recording port: messages per second while
// the gesture lasts, and the time from its last change to the final value
// on the wire.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "EventLoopProbe.h"

namespace {

using namespace gsod;

struct Gesture {
  const char* name;
  int stepMs;  // one slider position per step
  int steps;
};

// A mouse drag moves a position every few ms; a held arrow key repeats
// about 30 times a second.
constexpr Gesture kGestures[] = {{"drag", 8, 127}, {"held arrow", 33, 60}};
constexpr struct {
  const char* name;
  PacingProfile pacing;
} kProfiles[] = {{"classic", PacingProfile::classic()}, {"module", PacingProfile::module()}};

constexpr int kStartUpSettleMs = 400;
constexpr int kDrainMs = 1000;
constexpr std::size_t kParamMessageSize = 11;
constexpr std::uint8_t kOd1Drive = 0x04;  // +OD1 Drive, 40 03 04

struct Figures {
  int messages = 0;
  double updatesPerSecond = 0;
  double releaseToFinalMs = 0;
  int finalValue = -1;
  double worstStallMs = 0;
};

Figures run(QApplication& app, const PacingProfile& pacing, const Gesture& gesture) {
  bench::BenchWindow program;
  RecordingOutService& port = program.port;
  MainWindow& window = program.window;
  program.editor.setPacing(pacing);
  window.show();
  QScrollBar* slider = window.ui.slider(kOd1Drive);

  EventLoopProbe probe;
  std::int64_t lastChangeUs = 0;
  int step = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    slider->setValue(step);
    lastChangeUs = SendQueueTimer::steadyNowUs();
    if (++step > gesture.steps) ticker.stop();
  });
  QTimer::singleShot(kStartUpSettleMs, [&] {
    port.clearLog();
    probe.start();
    ticker.start(gesture.stepMs);
  });
  QTimer::singleShot(kStartUpSettleMs + (gesture.steps + 1) * gesture.stepMs + kDrainMs,
                     [&] { app.quit(); });
  app.exec();
  probe.stop();
  window.hide();

  Figures f;
  std::vector<std::int64_t> sends;
  for (const auto& c : port.calls())
    if (c.op == RecordingOutService::Op::Long && c.bytes.size() == kParamMessageSize) {
      sends.push_back(c.atUs);
      f.finalValue = c.bytes[8];
    }
  f.messages = static_cast<int>(sends.size());
  if (sends.size() > 1)
    f.updatesPerSecond = static_cast<double>(sends.size() - 1) * 1e6 /
                         static_cast<double>(sends.back() - sends.front());
  if (!sends.empty()) f.releaseToFinalMs = static_cast<double>(sends.back() - lastChangeUs) / 1000.0;
  f.worstStallMs = probe.worstStallMs();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchApplication app(argc, argv);
  bool allFinal = true;
  std::printf("%-8s %-11s %6s %9s %8s %14s %10s\n", "pacing", "gesture", "steps", "messages",
              "upd/s", "release->final", "stall");
  for (const auto& profile : kProfiles)
    for (const Gesture& g : kGestures) {
      const Figures f = run(app, profile.pacing, g);
      std::printf("%-8s %-11s %6d %9d %8.1f %11.1f ms %7.1f ms\n", profile.name, g.name, g.steps,
                  f.messages, f.updatesPerSecond, f.releaseToFinalMs, f.worstStallMs);
      allFinal = allFinal && f.finalValue == g.steps;
    }
  std::printf("goal for module: >= 20 upd/s, release->final <= 45 ms\n");
  if (!allFinal) std::fprintf(stderr, "pacing_bench: a final value did not reach the wire\n");
  return allFinal ? EXIT_SUCCESS : EXIT_FAILURE;
}
