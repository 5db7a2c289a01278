// Stereo-EQ's page with its response curve: M1 Gain dragged up and down
// its range through the real event loop and send queue, the window shown
// (under Xvfb with DISPLAY set, else offscreen). Prints the longest stall
// of the event loop while the curve follows, and what one redraw of the
// curve costs.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "DragBench.h"

namespace {
constexpr std::uint16_t kStereoEq = 0x0100;
constexpr std::uint8_t kM1Gain = 0x09;  // 40 03 09, 52..76 (-12..+12 dB)
constexpr int kLowest = 52;
constexpr int kHighest = 76;
constexpr int kSweeps = 6;  // up and down, each 24 steps
constexpr int kRedraws = 200;
// The page is built and first painted (its fonts loaded) before the drag.
constexpr int kSettleMs = 1000;
}  // namespace

int main(int argc, char** argv) {
  using namespace gsod;
  bench::DragBench bench(argc, argv);
  const int stepMs = bench.stepMs;
  Editor& editor = bench.program.editor;
  MainWindow& window = bench.program.window;

  int step = 0;
  const int steps = kSweeps * (kHighest - kLowest);
  QObject::connect(&bench.drag, &QTimer::timeout, [&] {
    // A triangle over the gain's range: 52 .. 76 .. 52 ...
    const int span = kHighest - kLowest;
    const int phase = step % (2 * span);
    window.effectPage->slider(kM1Gain)->setValue(kLowest + (phase <= span ? phase : 2 * span - phase));
    if (++step > steps) bench.drag.stop();
  });
  QTimer::singleShot(400, [&] {
    editor.setEffectType(kStereoEq);
    QTimer::singleShot(kSettleMs, [&] {
      bench.probe.start();
      bench.drag.start(stepMs);
    });
  });
  QTimer::singleShot(400 + kSettleMs + (steps + 1) * stepMs + 500, [&] { bench.app.quit(); });
  bench.app.exec();
  bench.probe.stop();

  ResponsePlot* plot = window.effectPage ? window.effectPage->responsePlot() : nullptr;
  if (!plot) {
    std::printf("Stereo-EQ's page shows no curve\n");
    return 1;
  }
  QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
  double worstRedrawMs = 0;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kRedraws; ++i) {
    const qint64 before = clock.nsecsElapsed();
    plot->render(&image);
    worstRedrawMs = std::max(worstRedrawMs, static_cast<double>(clock.nsecsElapsed() - before) / 1e6);
  }
  const double meanRedrawMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kRedraws;

  std::printf("Stereo-EQ M1 Gain dragged over its range %d times, %d changes, one every %d ms\n", kSweeps, steps,
              stepMs);
  std::printf("  longest event-loop stall        %7.2f ms   (goal < 16 ms)\n", bench.probe.worstStallMs());
  std::printf("  curve redraw (%dx%d px), mean   %7.3f ms\n", plot->width(), plot->height(), meanRedrawMs);
  std::printf("  curve redraw, worst of %d       %7.3f ms\n", kRedraws, worstRedrawMs);
  std::printf("  M1 Gain at the end              %7d\n", editor.sound().value(kM1Gain));
  return 0;
}
