// A 127-step drag of "+OD1 Drive" through the real event loop and the
// real send queue (timer-driven, on the steady clock), with a recording
// port: the longest stall, the messages sent, and how long after the last
// change the final value leaves.
#include <QTimer>
#include <cstdio>

#include "DragBench.h"

namespace {
constexpr std::uint8_t kOd1Drive = 0x04;  // +OD1 Drive, 40 03 04
}

int main(int argc, char** argv) {
  using namespace gsod;
  bench::DragBench bench(argc, argv);
  const int stepMs = bench.stepMs;
  RecordingOutService& port = bench.program.port;
  MainWindow& window = bench.program.window;

  std::int64_t lastChangeUs = 0;
  int position = 0;
  QObject::connect(&bench.drag, &QTimer::timeout, [&] {
    window.ui.slider(kOd1Drive)->setValue(position);
    lastChangeUs = SendQueueTimer::steadyNowUs();
    if (++position > 127) bench.drag.stop();
  });
  // Start once start-up is off the wire, so only the drag is measured.
  QTimer::singleShot(400, [&] {
    port.clearLog();
    window.ui.slider(kOd1Drive)->setValue(0);  // from 48 to 0, then 0..127
    bench.probe.start();
    bench.drag.start(stepMs);
  });
  QTimer::singleShot(400 + 128 * stepMs + 1000, [&] { bench.app.quit(); });
  bench.app.exec();
  bench.probe.stop();

  int messages = 0;
  std::int64_t lastSendUs = 0;
  int lastValue = -1;
  for (const auto& c : port.calls())
    if (c.op == RecordingOutService::Op::Long && c.bytes.size() == 11) {
      ++messages;
      lastSendUs = c.atUs;
      lastValue = c.bytes[8];
    }
  std::printf("drag of 128 changes (0..127), one every %d ms\n", stepMs);
  std::printf("  longest event-loop stall        %7.2f ms   (goal < 20 ms)\n", bench.probe.worstStallMs());
  std::printf("  messages sent                   %7d\n", messages);
  std::printf("  final value on the wire         %7d      (expected 127)\n", lastValue);
  std::printf("  last change -> final value sent %7.2f ms   (goal <= 305 ms)\n",
              static_cast<double>(lastSendUs - lastChangeUs) / 1000.0);
  return lastValue == 127 ? 0 : 1;
}
