// The MIDI monitor's model under a burst: 10,000 messages described and
// appended at once (into an empty log, then into a full one that drops its
// oldest lines), the batch a view takes afterwards, and the whole-log text
// for copy/save. The window's own share is measured with the window.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"
#include "gs/GsMessages.h"
#include "monitor/MessageDescriber.h"
#include "monitor/MonitorLog.h"

namespace {

using namespace gsod;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBurst = MonitorLog::kMaxLines;
constexpr int kDefaultRounds = 20;
constexpr std::size_t kParamsPerToneSelection = 8;

// What the editor sends: start-up, slider drags, tone selections, play keys.
std::vector<Bytes> editorTraffic(std::size_t count) {
  std::vector<Bytes> out;
  out.reserve(count);
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const EffectType& type = catalog.defaultType();
  const std::vector<std::uint8_t> rows = catalog.shownOffsets(type);
  const GsDeviceId device;
  out.push_back(GsMessages::gsReset(device));
  out.push_back(GsMessages::effectType(device, type.code));
  for (std::size_t i = 0; out.size() < count; ++i) {
    const auto position = static_cast<std::uint8_t>(i % 128);
    out.push_back(GsMessages::effectValue(device, rows[i % rows.size()], position));
    if (i % kParamsPerToneSelection == 0) {
      const std::uint8_t program = static_cast<std::uint8_t>(i % 128);
      for (Bytes m : {Bytes{0xB0, 10, 64}, Bytes{0xB0, 32, 4}, Bytes{0xB0, 0, 0},
                      Bytes{0xC0, program}, Bytes{0x90, 48, 100}, Bytes{0x80, 48, 127}})
        out.push_back(std::move(m));
    }
  }
  out.resize(count);
  return out;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  std::vector<double> intoEmpty, intoFull, viewBatch, exportAll;
};

void burst(MonitorLog& log, MessageDescriber& describer, const std::vector<Bytes>& traffic,
           std::int64_t startMs) {
  std::int64_t t = startMs;
  for (const Bytes& m : traffic) log.append(t++, m, describer.describe(m));
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s median %7.2f ms  min %7.2f ms  max %7.2f ms\n", what, ms[ms.size() / 2],
              ms.front(), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  const std::vector<Bytes> traffic = editorTraffic(kBurst);
  Figures figures;
  std::size_t exportBytes = 0;
  for (int r = 0; r < rounds; ++r) {
    MonitorLog log;
    MessageDescriber describer;

    auto start = Clock::now();
    burst(log, describer, traffic, 0);
    figures.intoEmpty.push_back(msSince(start));

    const std::uint64_t seen = log.endSequence();
    start = Clock::now();
    burst(log, describer, traffic, static_cast<std::int64_t>(kBurst));
    figures.intoFull.push_back(msSince(start));

    start = Clock::now();
    const std::string batch = log.text(log.indexFrom(seen));
    figures.viewBatch.push_back(msSince(start));

    start = Clock::now();
    const std::string all = log.text();
    figures.exportAll.push_back(msSince(start));
    exportBytes = all.size();
    if (log.size() != kBurst || batch != all) {
      std::fprintf(stderr, "monitor_bench: log does not hold the last burst\n");
      return EXIT_FAILURE;
    }
  }
  std::printf("monitor model, %zu-line bursts, %d rounds\n", kBurst, rounds);
  report("describe + append into an empty log", figures.intoEmpty);
  report("describe + append into a full log (drops)", figures.intoFull);
  report("view batch: text since last look", figures.viewBatch);
  report("whole-log text for copy/save", figures.exportAll);
  std::printf("whole-log text: %zu bytes\n", exportBytes);
  return EXIT_SUCCESS;
}
