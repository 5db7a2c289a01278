// A sequencer sending exclusive messages through thru far faster than the
// pacing lets them out: 50 a second for five minutes of a fake clock,
// under the classic and the module pacing, with short (11 bytes) and the
// longest (4 KB) messages. The engine runs on a recording port whose log
// is emptied as it goes, so what stays is the engine's own. Every ten
// seconds of the first minute, then every minute: the heap in use, the
// monitor's share of it (its strings; the lines are bounded by count, and
// it stops growing once it holds that many), the rest, and what reached
// the port.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "midi/MidiInputParser.h"
#include "midi/backends/recording/RecordingInService.h"
#include "midi/backends/recording/RecordingOutService.h"

namespace {

using namespace gsod;

constexpr std::int64_t kUsPerSecond = 1000000;
constexpr int kPerSecond = 50;
constexpr int kSeconds = 300;
constexpr int kCloseLookSeconds = 60;
constexpr int kReportEverySeconds = 10;
constexpr int kLaterReportEverySeconds = 60;
constexpr std::uint8_t kDataByte = 0x11;
constexpr std::size_t kShortMessage = 11;
constexpr const char* kInput = "Sequencer:out";

struct Profile {
  const char* name;
  PacingProfile pacing;
};
constexpr Profile kProfiles[] = {{"classic", PacingProfile::classic()},
                                 {"module", PacingProfile::module()}};

// Another maker's exclusive message: thru passes it, follow leaves it.
std::vector<std::uint8_t> exclusive(std::size_t size) {
  std::vector<std::uint8_t> m(size, kDataByte);
  m.front() = 0xF0;
  m[1] = 0x43;
  m.back() = 0xF7;
  return m;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

std::size_t monitorBytes(const MonitorLog& log) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const MonitorEntry& e = log.at(i);
    bytes += sizeof e + e.hex.capacity() + e.meaning.capacity() + e.failure.capacity();
  }
  return bytes;
}

void run(const Profile& profile, std::size_t messageSize) {
  std::int64_t nowUs = 0;
  auto clock = [&nowUs] { return nowUs; };
  RecordingOutService out(RecordingOptions{{"Module"}}, clock);
  RecordingInService in(RecordingInOptions{.ports = {kInput}});
  Editor editor(out, clock);
  editor.setPacing(profile.pacing);
  editor.input().setService(&in);
  editor.input().choose(kInput);
  editor.startUp(EditorSettings{.deviceName = "Module"}, {});
  const auto pump = [&](std::int64_t untilUs) {
    for (auto next = editor.queue().pump(); next && *next <= untilUs; next = editor.queue().pump())
      nowUs = std::max(nowUs, *next);
    nowUs = untilUs;
  };
  pump(kUsPerSecond);
  out.clearLog();

  const std::vector<std::uint8_t> message = exclusive(messageSize);
  const std::size_t heapAtStart = heapInUse();
  std::size_t sent = 0;
  std::printf("%-8s %5zu-byte messages, %d/s\n", profile.name, messageSize, kPerSecond);
  std::printf("  %4s %12s %12s %12s %9s\n", "s", "heap KB", "monitor KB", "rest KB", "sent");
  const std::int64_t startUs = nowUs;
  for (int i = 1; i <= kPerSecond * kSeconds; ++i) {
    in.inject(message);
    editor.input().receive();
    pump(startUs + i * kUsPerSecond / kPerSecond);
    for (const auto& call : out.calls()) sent += call.op == RecordingOutService::Op::Long;
    out.clearLog();
    const int every = i <= kPerSecond * kCloseLookSeconds ? kReportEverySeconds : kLaterReportEverySeconds;
    if (i % (kPerSecond * every) != 0) continue;
    const std::size_t heap = heapInUse() - heapAtStart;
    const std::size_t monitor = monitorBytes(editor.monitor().log());
    std::printf("  %4d %12zu %12zu %12zu %9zu\n", i / kPerSecond, heap / 1024, monitor / 1024,
                (heap > monitor ? heap - monitor : 0) / 1024, sent);
  }
}

}  // namespace

int main() {
  for (const Profile& profile : kProfiles)
    for (const std::size_t size : {kShortMessage, MidiInputParser::kMaxSysExBytes}) run(profile, size);
  return 0;
}
