#pragma once
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/JackTimeline.h"

namespace gsod::test {

struct JackMidiPlayerConfig {
  std::string clientName{};
  std::vector<std::string> targets{};  // ports to connect "<client>:out" to
  std::chrono::milliseconds timeout{};
};

// One message of a script and when it is due, from the script's start.
struct ScriptedMidi {
  std::vector<std::uint8_t> bytes;
  std::chrono::microseconds at{};
};

// A JACK client of the test's own, with one MIDI output port
// "<client>:out", that plays a script: every message at its frame, so the
// gaps between them are exact to the frame, whatever the threads do. A
// message whose cycle the client missed goes out at the start of the next.
class JackMidiPlayer {
 public:
  using SentCallback = std::function<void(const ScriptedMidi&, const MidiStamp&)>;

  // `script` in time order.
  JackMidiPlayer(JackMidiPlayerConfig config, std::vector<ScriptedMidi> script);
  ~JackMidiPlayer();
  JackMidiPlayer(const JackMidiPlayer&) = delete;
  JackMidiPlayer& operator=(const JackMidiPlayer&) = delete;

  // Opens the client on the server of JACK_DEFAULT_SERVER, registers the
  // port and activates it. Every call returns an error text, "" if fine.
  std::string open();
  // Connects the port to every target (waiting for each to exist and take
  // the connection) or, with none, waits for someone to connect to it.
  std::string connect();
  // Plays the script, calling `sent` on this thread for each message after
  // it went out, and returns once the cycle of the last one is over.
  std::string play(const SentCallback& sent);

 private:
  static int onProcess(jack_nframes_t frames, void* self);
  bool waitFor(const std::function<bool()>& done) const;
  std::string connectTo(const std::string& target);

  JackMidiPlayerConfig config_;
  std::vector<ScriptedMidi> script_;
  jack_client_t* jack_ = nullptr;
  jack_port_t* out_ = nullptr;

  // Written before `go_`, then read by the process thread only.
  std::vector<jack_nframes_t> dueFrames_;
  std::unique_ptr<MidiStamp[]> stamps_;
  JackTimeline timeline_;
  jack_nframes_t startFrame_ = 0;
  bool started_ = false;

  std::atomic<bool> go_{false};
  std::atomic<std::size_t> sentCount_{0};  // stamps_ below it are complete
  std::atomic<std::uint64_t> cycles_{0};
  std::atomic<bool> writeFailed_{false};
  std::atomic<bool> serverGone_{false};
};

}  // namespace gsod::test
