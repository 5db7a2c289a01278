// The MIDI monitor panel under a burst of 10,000 sends: how long the
// engine's share takes (describe and append, in the turn that sends), the
// worst event-loop stall while the panel takes the lines in, and how long
// until the last line shows: into a view with the start-up lines, then
// twice into a full one.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "EventLoopProbe.h"
#include "app/MonitorPanel.h"
#include "app/SendQueueTimer.h"
#include "effect/EffectCatalog.h"
#include "gs/GsMessages.h"

namespace {

using namespace gsod;
using Bytes = std::vector<std::uint8_t>;

constexpr int kBurst = static_cast<int>(MonitorLog::kMaxLines);
constexpr int kBursts = 3;
constexpr int kPollMs = 1;
constexpr int kWidth = 804;
constexpr int kHeight = 264;

std::vector<Bytes> traffic() {
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const std::vector<std::uint8_t> rows = catalog.shownOffsets(catalog.defaultType());
  std::vector<Bytes> out;
  for (int i = 0; static_cast<int>(out.size()) < kBurst; ++i) {
    const std::uint8_t offset = rows[static_cast<std::size_t>(i) % rows.size()];
    out.push_back(GsMessages::effectValue(GsDeviceId{}, offset, static_cast<std::uint8_t>(i % 128)));
    out.push_back(Bytes{0x90, 48, 100});
    out.push_back(Bytes{0xC0, static_cast<std::uint8_t>(i % 128)});
  }
  out.resize(kBurst);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  WireMonitor monitor(&SendQueueTimer::steadyNowUs, EffectCatalog::builtIn());
  MonitorPanel panel(monitor, nullptr);
  panel.resize(kWidth, kHeight);
  panel.show();
  const std::vector<Bytes> messages = traffic();
  // Start-up's two lines, shown and painted as in the program, so the
  // window's first paint is not counted against the burst.
  monitor.record(messages[0], MidiResult::NoError);
  monitor.record(messages[1], MidiResult::NoError);
  QTimer::singleShot(200, &app, &QApplication::quit);
  app.exec();

  std::printf("MIDI monitor panel, bursts of %d sends\n", kBurst);
  bool allShown = true;
  for (int burst = 0; burst < kBursts; ++burst) {
    EventLoopProbe probe;
    QElapsedTimer clock;
    double recordMs = 0;
    double shownAfterMs = 0;
    QTimer::singleShot(100, [&] {
      clock.start();
      for (const Bytes& m : messages) monitor.record(m, MidiResult::NoError);
      recordMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      // From here on the panel's share only.
      probe.start();
      clock.restart();
      auto* poll = new QTimer(&app);
      QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (panel.flushPending()) return;
        shownAfterMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        poll->deleteLater();
        QTimer::singleShot(100, &app, &QApplication::quit);
      });
      poll->start(kPollMs);
    });
    app.exec();
    probe.stop();
    const int lines = panel.lineView->model()->rowCount();
    std::printf("%s view:\n", burst == 0 ? "start-up lines only" : "full");
    std::printf("  engine: describe + append %d lines   %8.2f ms (in the sending turn)\n", kBurst,
                recordMs);
    std::printf("  panel: worst event-loop stall          %8.2f ms (goal < 16 ms)\n",
                probe.worstStallMs());
    std::printf("  panel: last line shown after           %8.2f ms\n", shownAfterMs);
    std::printf("  lines in the view                      %8d\n", lines);
    allShown = allShown && lines == kBurst;
  }
  return allShown ? EXIT_SUCCESS : EXIT_FAILURE;
}
