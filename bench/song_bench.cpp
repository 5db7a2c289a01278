// Opening and saving a big song: a format-1 song of about 5 MB (sixteen
// tracks of notes in running status, an effect point every eight bars)
// read, parsed and analysed (the part a worker thread runs), taken up by
// the session and listed (the UI thread's part), and saved with one
// point changed. Prints the median of several runs of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/SongSession.h"
#include "gs/GsMessages.h"
#include "midi/backends/recording/RecordingOutService.h"

namespace {

using namespace gsod;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr std::size_t kTargetBytes = 5u << 20;
constexpr int kTracks = 16;
constexpr std::uint32_t kQuarter = 480;
constexpr std::uint32_t kBar = 4 * kQuarter;
constexpr std::uint32_t kNoteTicks = kQuarter / 4;
constexpr int kBarsPerPoint = 8;
constexpr std::uint8_t kDrive = 0x04;
constexpr std::uint8_t kLevel = 0x13;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

void putVlq(Bytes& out, std::uint32_t v) {
  Bytes groups{static_cast<std::uint8_t>(v & 0x7F)};
  while (v >>= 7) groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
  out.insert(out.end(), groups.begin(), groups.end());
}

void putBig(Bytes& out, std::uint32_t v, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Track 1 holds the effect: a setup, then a drive every kBarsPerPoint bars.
Bytes track(int index, std::uint32_t bars) {
  Bytes body;
  std::uint32_t last = 0;
  const auto at = [&](std::uint32_t tick) {
    putVlq(body, tick - last);
    last = tick;
  };
  const auto exclusive = [&](std::uint32_t tick, const Bytes& m) {
    at(tick);
    body.push_back(0xF0);
    putVlq(body, static_cast<std::uint32_t>(m.size() - 1));
    body.insert(body.end(), m.begin() + 1, m.end());
  };
  const std::uint8_t channel = static_cast<std::uint8_t>(index % 16);
  if (index == 0) {
    exclusive(0, GsMessages::gsReset(GsDeviceId{}));
    exclusive(0, GsMessages::effectType(GsDeviceId{}, 0x1103));
    exclusive(0, GsMessages::effectAssign(GsDeviceId{}, GsPart(1), true));
  }
  bool first = true;
  for (std::uint32_t bar = 0; bar < bars; ++bar) {
    if (index == 0 && bar % kBarsPerPoint == 0 && bar > 0)
      exclusive(bar * kBar, GsMessages::effectValue(GsDeviceId{}, kDrive, static_cast<std::uint8_t>(bar % 128)));
    for (std::uint32_t n = 0; n < kBar / kNoteTicks; ++n) {
      const std::uint8_t key = static_cast<std::uint8_t>(36 + (n * 7 + bar + index) % 48);
      at(bar * kBar + n * kNoteTicks + (index == 0 && n == 0 ? 1 : 0));
      if (first || index == 0) body.push_back(static_cast<std::uint8_t>(0x90 | channel));
      first = false;
      body.insert(body.end(), {key, 90});
      at(bar * kBar + (n + 1) * kNoteTicks - 1);
      if (index == 0) body.push_back(static_cast<std::uint8_t>(0x90 | channel));
      body.insert(body.end(), {key, 0});
    }
  }
  at(last);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  Bytes chunk{'M', 'T', 'r', 'k'};
  putBig(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Bytes bigSong() {
  // About 3 bytes per note event in running status, 32 events a bar and track.
  const std::uint32_t bars = static_cast<std::uint32_t>(kTargetBytes / (kTracks * 32 * 3));
  Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  putBig(out, kTracks, 2);
  putBig(out, kQuarter, 2);
  for (int t = 0; t < kTracks; ++t) {
    const Bytes chunk = track(t, bars);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gsod-song-bench";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "big.mid";
  const Bytes song = bigSong();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(song.data()),
                                              static_cast<std::streamsize>(song.size()));

  std::int64_t nowUs = 0;
  RecordingOutService port(RecordingOptions{{"Bench port"}}, [&nowUs] { return nowUs; });
  Editor editor(port, [&nowUs] { return nowUs; });
  SongSession session(editor);

  std::vector<double> loadMs, adoptMs, listMs, saveMs;
  std::size_t points = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    SongLoad load = SongSession::load(path.string());
    loadMs.push_back(msSince(start));
    if (!load.ok()) {
      std::fprintf(stderr, "%s\n", load.error.c_str());
      return 1;
    }
    start = Clock::now();
    const SongResult adopted = session.adopt(std::move(load));
    adoptMs.push_back(msSince(start));
    start = Clock::now();
    points = session.points().size();
    listMs.push_back(msSince(start));
    if (!adopted.ok()) return 1;
    session.choosePoint(static_cast<int>(points / 2));
    editor.setParameter(kLevel, 20 + run);
    start = Clock::now();
    const SongResult saved = session.saveAs((dir / "saved.mid").string());
    saveMs.push_back(msSince(start));
    if (!saved.ok()) {
      std::fprintf(stderr, "%s\n", saved.error.c_str());
      return 1;
    }
  }
  std::printf("song: %.2f MiB, %d tracks, %zu effect points\n", song.size() / kBytesPerMiB, kTracks, points);
  std::printf("load (read, parse, analyse; a worker's part): median %.1f ms\n", median(loadMs));
  std::printf("adopt (the UI thread's part, first point sent): median %.1f ms\n", median(adoptMs));
  std::printf("points list with summaries: median %.1f ms\n", median(listMs));
  std::printf("save as (rewrite, write, rename, read again): median %.1f ms\n", median(saveMs));
  std::filesystem::remove_all(dir);
  return 0;
}
