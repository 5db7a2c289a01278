// jack_flood_bench: how long our JACK process callback runs while an input
// flood arrives and the owner's thread is kept busy, as in the program: the
// input port of our JackPortClient hands what arrives to an InputQueue whose
// notifier posts a queued call to the main thread, which takes and parses it.
// A second client in this process floods that port every cycle.
//
//   JACK_DEFAULT_SERVER=name jack_flood_bench [--seconds N] [--load-ms N]
//
// The main thread burns --load-ms (default 4) of allocating work on every
// turn of its loop, and as long again after each take. The callback's
// duration comes from a wrapper around the process callback our client
// registers (this program's own jack_set_process_callback, which forwards
// to libjack's), and so do the context switches inside it: a callback that
// blocks gives up its core voluntarily. Prints the figures; status 1 when
// JACK failed.
#include <dlfcn.h>
#include <sys/resource.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <QCoreApplication>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "midi/InputQueue.h"
#include "midi/MidiInputParser.h"
#include "midi/backends/jack/JackClientRegistry.h"
#include "midi/backends/jack/JackPortClient.h"

namespace {

using Clock = std::chrono::steady_clock;

// Callback durations in whole microseconds, the last bucket for anything longer.
constexpr std::size_t kBuckets = 4000;
struct CallbackTiming {
  // Set while our client registers its callback: only that one is timed.
  bool armed = false;
  jack_client_t* client = nullptr;
  JackProcessCallback callback = nullptr;
  void* arg = nullptr;
  // How late the callback started after its cycle began, and how many
  // callbacks ran longer than a whole period.
  std::atomic<std::uint64_t> maxLateUs{0};
  std::atomic<std::uint64_t> overPeriod{0};
  // Callbacks that gave up the core of their own accord (a lock, a wait: a
  // voluntary context switch), and that were taken off it (preempted).
  std::atomic<std::uint64_t> blocked{0};
  std::atomic<std::uint64_t> preempted{0};
  std::array<std::atomic<std::uint64_t>, kBuckets + 1> histogram{};
  std::atomic<std::uint64_t> maxNs{0};
  std::atomic<std::uint64_t> totalNs{0};
  std::atomic<std::uint64_t> cycles{0};
} timing;

std::uint64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

int timedProcess(jack_nframes_t frames, void*) {
  rusage before{};
  getrusage(RUSAGE_THREAD, &before);
  const std::uint64_t start = nowNs();
  jack_nframes_t cycleFrame = 0;
  jack_time_t cycleStart = 0, nextStart = 0;
  float periodUs = 0;
  if (jack_get_cycle_times(timing.client, &cycleFrame, &cycleStart, &nextStart, &periodUs) == 0) {
    const jack_time_t now = jack_get_time();
    const std::uint64_t late = now > cycleStart ? now - cycleStart : 0;
    if (late > timing.maxLateUs.load(std::memory_order_relaxed))
      timing.maxLateUs.store(late, std::memory_order_relaxed);
  }
  const int result = timing.callback(frames, timing.arg);
  const std::uint64_t ns = nowNs() - start;
  rusage after{};
  getrusage(RUSAGE_THREAD, &after);
  if (after.ru_nvcsw != before.ru_nvcsw) timing.blocked.fetch_add(1, std::memory_order_relaxed);
  if (after.ru_nivcsw != before.ru_nivcsw) timing.preempted.fetch_add(1, std::memory_order_relaxed);
  if (periodUs > 0 && static_cast<float>(ns) / 1e3f > periodUs)
    timing.overPeriod.fetch_add(1, std::memory_order_relaxed);
  const std::uint64_t us = ns / 1000;
  timing.histogram[us < kBuckets ? us : kBuckets].fetch_add(1, std::memory_order_relaxed);
  if (ns > timing.maxNs.load(std::memory_order_relaxed)) timing.maxNs.store(ns, std::memory_order_relaxed);
  timing.totalNs.fetch_add(ns, std::memory_order_relaxed);
  timing.cycles.fetch_add(1, std::memory_order_relaxed);
  return result;
}

// The flood: every cycle as many note messages as kNotesPerCycle and one
// SysEx of kSysExBytes, far beyond what a MIDI cable carries.
constexpr int kNotesPerCycle = 48;
constexpr std::size_t kSysExBytes = 200;
struct Flood {
  jack_client_t* client = nullptr;
  jack_port_t* port = nullptr;
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> xruns{0};
  std::uint8_t note = 0;
} flood;

int floodProcess(jack_nframes_t frames, void*) {
  void* buffer = jack_port_get_buffer(flood.port, frames);
  jack_midi_clear_buffer(buffer);
  std::uint64_t sent = 0;
  for (int i = 0; i < kNotesPerCycle; ++i) {
    const std::uint8_t on[3] = {static_cast<std::uint8_t>(i % 2 ? 0x80 : 0x90), flood.note, 0x40};
    if (jack_midi_event_write(buffer, 0, on, sizeof on) != 0) break;
    sent += sizeof on;
    if (i % 2) flood.note = static_cast<std::uint8_t>((flood.note + 1) & 0x7F);
  }
  if (jack_midi_data_t* sysex = jack_midi_event_reserve(buffer, 0, kSysExBytes)) {
    std::memset(sysex, 0x11, kSysExBytes);
    sysex[0] = 0xF0;
    sysex[kSysExBytes - 1] = 0xF7;
    sent += kSysExBytes;
  }
  flood.bytes.fetch_add(sent, std::memory_order_relaxed);
  return 0;
}

int countXrun(void*) {
  flood.xruns.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

// Keeps the work below from being optimised away.
std::atomic<std::size_t> burnt{0};

// Work as the window's thread does it: short-lived strings and vectors.
void burn(std::chrono::milliseconds length) {
  const auto until = Clock::now() + length;
  std::size_t sink = 0;
  while (Clock::now() < until) {
    std::vector<std::string> lines;
    for (int i = 0; i < 64; ++i) lines.push_back(std::string(40 + i, 'x') + std::to_string(i));
    sink += lines.back().size();
  }
  burnt.store(sink, std::memory_order_relaxed);
}

double percentileUs(double fraction) {
  const std::uint64_t total = timing.cycles.load();
  const auto wanted = static_cast<std::uint64_t>(fraction * static_cast<double>(total));
  std::uint64_t seen = 0;
  for (std::size_t us = 0; us <= kBuckets; ++us) {
    seen += timing.histogram[us].load();
    if (seen > wanted) return static_cast<double>(us);
  }
  return static_cast<double>(kBuckets);
}

long argument(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
  return fallback;
}

}  // namespace

// Ours in place of libjack's for this program: wraps the callback our
// client registers while `timing.armed` is set.
extern "C" int jack_set_process_callback(jack_client_t* client, JackProcessCallback callback, void* arg) {
  using Real = int (*)(jack_client_t*, JackProcessCallback, void*);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jack_set_process_callback"));
  if (!timing.armed) return real(client, callback, arg);
  timing.client = client;
  timing.callback = callback;
  timing.arg = arg;
  return real(client, &timedProcess, nullptr);
}

int main(int argc, char** argv) {
  const long seconds = argument(argc, argv, "--seconds", 60);
  const std::chrono::milliseconds loadMs{argument(argc, argv, "--load-ms", 4)};
  QCoreApplication app(argc, argv);

  jack_status_t status{};
  flood.client = jack_client_open("flood-source", JackNoStartServer, &status);
  if (!flood.client) {
    std::fprintf(stderr, "jack_flood_bench: no JACK server\n");
    return 1;
  }
  flood.port = jack_port_register(flood.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  jack_set_process_callback(flood.client, &floodProcess, nullptr);
  jack_set_xrun_callback(flood.client, &countXrun, nullptr);

  gsod::InputQueue queue;
  gsod::MidiInputParser parser;
  std::uint64_t messages = 0, lostReported = 0, takes = 0;
  queue.setNotifier([&] {
    QMetaObject::invokeMethod(&app, [&] {
      std::vector<gsod::InputMessage> out;
      for (const gsod::ReceivedBytes& received : queue.take()) parser.feed(received, out);
      for (const gsod::InputMessage& m : out) {
        if (m.kind == gsod::InputMessage::Kind::Dropped) lostReported += m.droppedSize;
        else ++messages;
      }
      ++takes;
      burn(loadMs);
    }, Qt::QueuedConnection);
  });

  timing.armed = true;
  std::unique_ptr<gsod::JackPortClient> ours = gsod::JackPortClient::open("flood-target", gsod::JackClientRegistry::process());
  timing.armed = false;
  if (!ours) {
    std::fprintf(stderr, "jack_flood_bench: our client did not open\n");
    return 1;
  }
  const std::string input =
      ours->addInput("in", [&queue](std::span<const std::uint8_t> bytes) { queue.push(bytes); },
                     [&queue](std::size_t lost) { queue.pushLoss(lost); });
  if (input.empty() || jack_activate(flood.client) != 0 ||
      jack_connect(flood.client, jack_port_name(flood.port), input.c_str()) != 0) {
    std::fprintf(stderr, "jack_flood_bench: the flood could not be connected\n");
    return 1;
  }

  QTimer load;
  QObject::connect(&load, &QTimer::timeout, [loadMs] { burn(loadMs); });
  load.start(0);
  QTimer::singleShot(std::chrono::seconds(seconds), &app, &QCoreApplication::quit);
  const auto start = Clock::now();
  app.exec();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  jack_deactivate(flood.client);
  ours->removeInput();
  jack_client_close(flood.client);
  QCoreApplication::processEvents();

  const std::uint64_t cycles = timing.cycles.load();
  std::printf("input flood over %.1f s, %s, main thread loaded %lld ms a turn:\n", elapsed,
              ours->name().c_str(), static_cast<long long>(loadMs.count()));
  std::printf("  flood sent %.1f MB (%.0f kB/s); owner took %llu messages in %llu takes, %llu bytes reported lost\n",
              static_cast<double>(flood.bytes.load()) / 1e6, static_cast<double>(flood.bytes.load()) / 1e3 / elapsed,
              static_cast<unsigned long long>(messages), static_cast<unsigned long long>(takes),
              static_cast<unsigned long long>(lostReported));
  std::printf("  our process callback: %llu cycles, mean %.1f us, p99 %.0f us, p99.9 %.0f us, p99.99 %.0f us, max %.1f us\n",
              static_cast<unsigned long long>(cycles),
              cycles ? static_cast<double>(timing.totalNs.load()) / 1e3 / static_cast<double>(cycles) : 0.0,
              percentileUs(0.99), percentileUs(0.999), percentileUs(0.9999),
              static_cast<double>(timing.maxNs.load()) / 1e3);
  std::printf("  started at worst %llu us into its cycle; ran longer than a period %llu times\n",
              static_cast<unsigned long long>(timing.maxLateUs.load()),
              static_cast<unsigned long long>(timing.overPeriod.load()));
  std::printf("  callbacks that blocked (gave up the core): %llu; that were preempted: %llu\n",
              static_cast<unsigned long long>(timing.blocked.load()),
              static_cast<unsigned long long>(timing.preempted.load()));
  std::printf("  xruns the server reported to a client: %llu\n",
              static_cast<unsigned long long>(flood.xruns.load()));
  return 0;
}
