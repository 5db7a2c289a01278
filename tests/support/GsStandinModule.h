#pragma once
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <thread>

#include "support/GsStandinMap.h"
#include "support/JackTimeline.h"
#include "support/MidiEventRing.h"

namespace gsod::test {

struct GsStandinConfig {
  std::string clientName{};
  std::uint8_t device = 0;  // 7Fh (broadcast) is taken as well
  std::chrono::milliseconds replyDelay{};
  bool silent = false;    // answers no request
  std::uint32_t replySplit = 0;  // at most this many bytes a DT1 of an answer; 0: one DT1
  std::string dumpFile{};  // empty: no dump
  std::string logFile{};   // empty: no log
};

// A GS module standing in for a real one on the JACK server the
// environment names: client `clientName` with MIDI ports "in" and "out".
// It keeps a GsStandinMap, takes DT1 messages addressed to it into the
// map and answers an RQ1 inside the map with one DT1 of the bytes asked
// for (or, with `replySplit`, with DT1s of consecutive parts of them, as a
// module that sends a long answer in packets), `replyDelay` after it
// arrived. Anything else is ignored.
//
// The process callback only moves bytes through lock-free rings; a worker
// thread decodes, keeps the map, times the answers, and writes the log
// and the dump.
//
// Log (when configured): one line per message, flushed at once,
//   <CLOCK_MONOTONIC us> <JACK frame> in|out <hex bytes>
// "in" for every message the port received (whatever it was), "out" for
// every answer, stamped with the frame it went out at.
// A server that goes away ends the process with SIGTERM (and so a dump).
// Dump (when configured): GsStandinMap::dump() text, written to a
// temporary file and renamed over `dumpFile`, so a reader never sees half.
class GsStandinModule {
 public:
  explicit GsStandinModule(GsStandinConfig config);
  ~GsStandinModule();
  GsStandinModule(const GsStandinModule&) = delete;
  GsStandinModule& operator=(const GsStandinModule&) = delete;

  // Opens the client and the log, registers the ports, starts the worker
  // and activates. An error text, or "" when it runs.
  std::string start();
  // Any thread: the worker writes the dump once it has handled every
  // message received before this call.
  void requestDump();
  // A last dump, then the worker ends and the client closes.
  void stop();

 private:
  struct Reply {
    std::uint64_t dueUs;
    std::vector<std::uint8_t> bytes;
  };

  static int onProcess(jack_nframes_t frames, void* self);
  void work();
  void handleReceived(const StampedMidi& event);
  void sendDueReplies();
  void writeDump();
  void log(const MidiStamp& stamp, const char* direction, const std::vector<std::uint8_t>& bytes);

  GsStandinConfig config_;
  jack_client_t* jack_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
  JackTimeline timeline_;  // process thread only
  MidiEventRing received_;
  MidiEventRing replies_;
  MidiEventRing sent_;
  std::atomic<unsigned> droppedOnArrival_{0};

  // Worker only.
  GsStandinMap map_;
  std::deque<Reply> pending_;
  std::FILE* log_ = nullptr;

  std::thread worker_;
  std::atomic<bool> stopping_{false};
  std::atomic<unsigned> dumpsRequested_{0};
  unsigned dumpsWritten_ = 0;
};

}  // namespace gsod::test
