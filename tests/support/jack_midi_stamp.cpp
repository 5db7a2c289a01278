// jack_midi_stamp: a MIDI capture whose stamps compare with jack_midi_play's.
//
//   jack_midi_stamp [--name CLIENT] [--from PORT]... [--timeout-ms N]
//
// CLIENT (default jack_midi_stamp) runs on the server of
// JACK_DEFAULT_SERVER with one input port CLIENT:in, connected from every
// PORT (waiting up to --timeout-ms, default 10000, for each to appear and
// take the connection). Prints one line per message received, flushed at
// once, in the format jack_midi_play prints what it sent:
//   <CLOCK_MONOTONIC us> <JACK frame> <hex bytes>
// A message sent and received in the same cycle has the same stamp on
// both sides. (jack_midi_dump -a counts frames from its own start, and
// the e2e helpers stamp its lines with the wall clock when they reach the
// shell: neither compares with another tool's times.)
// Runs until SIGTERM or SIGINT, prints what is left and ends with status
// 0. Status 1: JACK failed or a wait ran out; 2: a bad command line.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/MidiEventRing.h"
#include "support/MidiText.h"
#include "support/ToolArgs.h"

using gsod::test::JackTimeline;
using gsod::test::MidiEventRing;
using gsod::test::ToolArgs;

namespace {

constexpr long kDefaultTimeoutMs = 10000;
constexpr long kLongestMs = 3600 * 1000;
constexpr std::size_t kRingBytes = 1 << 20;
constexpr auto kPoll = std::chrono::milliseconds(1);
constexpr auto kConnectRetry = std::chrono::milliseconds(10);

struct Capture {
  jack_client_t* jack = nullptr;
  jack_port_t* in = nullptr;
  JackTimeline timeline;
  MidiEventRing ring{kRingBytes};
  std::atomic<unsigned> lost{0};
};

int onProcess(jack_nframes_t frames, void* arg) {
  auto* c = static_cast<Capture*>(arg);
  c->timeline.beginCycle(c->jack);
  void* buffer = jack_port_get_buffer(c->in, frames);
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t e;
    if (jack_midi_event_get(&e, buffer, i) == 0 && !c->ring.push(c->timeline.at(e.time), e.buffer, e.size))
      c->lost.fetch_add(1, std::memory_order_relaxed);
  }
  return 0;
}

void printReceived(Capture& c) {
  while (auto event = c.ring.pop()) {
    std::printf("%llu %u %s\n", static_cast<unsigned long long>(event->stamp.monotonicUs), event->stamp.frame,
                gsod::test::midiText(event->bytes).c_str());
    std::fflush(stdout);
  }
}

// Connects PORT to ours once it exists and its client is active.
bool connectFrom(Capture& c, const std::string& port, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const std::string to = jack_port_name(c.in);
  while (std::chrono::steady_clock::now() < deadline) {
    if (jack_port_by_name(c.jack, port.c_str())) {
      const int rc = jack_connect(c.jack, port.c_str(), to.c_str());
      if (rc == 0 || rc == EEXIST) return true;
    }
    std::this_thread::sleep_for(kConnectRetry);
  }
  return false;
}

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "jack_midi_stamp: %s\n"
               "usage: jack_midi_stamp [--name CLIENT] [--from PORT]... [--timeout-ms N]\n",
               problem.c_str());
  return ToolArgs::kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name = "jack_midi_stamp";
  std::vector<std::string> sources;
  std::chrono::milliseconds timeout{kDefaultTimeoutMs};
  ToolArgs args(argc, argv);
  while (args.more()) {
    const std::string& option = args.take();
    if (option == "--name" || option == "--from") {
      const auto value = args.value();
      if (!value || value->empty()) return usage(option + " needs a value");
      if (option == "--name") name = *value;
      else sources.push_back(*value);
    } else if (option == "--timeout-ms") {
      const auto ms = ToolArgs::number(args.value(), 0, kLongestMs);
      if (!ms) return usage("--timeout-ms takes a number of milliseconds");
      timeout = std::chrono::milliseconds(*ms);
    } else {
      return usage("unknown argument " + option);
    }
  }

  const sigset_t signals = gsod::test::blockToolSignals(false);
  Capture c;
  jack_status_t status{};
  c.jack = jack_client_open(name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), &status);
  if (!c.jack) {
    std::fprintf(stderr, "jack_midi_stamp: cannot open the JACK client %s (status %d)\n", name.c_str(), status);
    return 1;
  }
  // A server that goes away ends the capture as SIGTERM would.
  jack_on_shutdown(c.jack, [](void*) { kill(getpid(), SIGTERM); }, nullptr);
  c.in = jack_port_register(c.jack, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  if (!c.in || jack_set_process_callback(c.jack, onProcess, &c) != 0 || jack_activate(c.jack) != 0) {
    std::fprintf(stderr, "jack_midi_stamp: cannot register and activate %s:in\n", name.c_str());
    return 1;
  }
  for (const std::string& port : sources)
    if (!connectFrom(c, port, timeout)) {
      std::fprintf(stderr, "jack_midi_stamp: cannot connect %s within %lld ms\n", port.c_str(),
                   static_cast<long long>(timeout.count()));
      return 1;
    }

  // The printing runs here; the signal, waited for on a thread of its own.
  std::atomic<bool> stop{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    stop = true;
  });
  unsigned lostReported = 0;
  while (!stop) {
    printReceived(c);
    if (const unsigned lost = c.lost.load(); lost != lostReported) {
      std::fprintf(stderr, "jack_midi_stamp: %u messages lost: the ring was full\n", lost);
      lostReported = lost;
    }
    std::this_thread::sleep_for(kPoll);
  }
  waiter.join();
  jack_deactivate(c.jack);
  printReceived(c);
  jack_client_close(c.jack);
  return 0;
}
