#pragma once
#include <RtMidi.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "midi/MidiResult.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"

namespace gsod {

#if GSOD_HAVE_JACK
class JackWatch;
#endif

// One MIDI API's output and, for JACK, the watch beside it: what it takes
// to make the API usable, to let go of it safely, and what JACK needs
// around an open and a send. The service lists and opens ports across
// every backend.
class RtMidiBackend {
 public:
  explicit RtMidiBackend(RtMidi::Api api);
  ~RtMidiBackend();
  RtMidiBackend(const RtMidiBackend&) = delete;
  RtMidiBackend& operator=(const RtMidiBackend&) = delete;

  RtMidi::Api api() const { return api_; }
  // Makes the backend usable; false when its API does not work here now.
  bool ready(const std::string& clientName, const std::function<void()>& portsChanged);
  // Closes its port and its clients.
  void release();
  bool usable() const { return out_ != nullptr; }
  RtMidiApiOut& out() { return *out_; }

  // False once the server behind it has died; a port of it is closed then.
  bool serverAlive() const;
  // True while a live watch reports the API's port changes.
  bool watched() const;
  void setPortsChanged(const std::function<void()>& changed);

  // Opens the `occurrence`th port named `name`; NotReady when its
  // connection never went live.
  MidiResult open(const std::string& name, unsigned occurrence, const std::string& ourPortName);
  // Waits, briefly, for room to send `size` bytes.
  MidiResult makeRoom(std::size_t size);
  // See MidiOutService::settleMs().
  int settleMs() const;

 private:
  RtMidi::Api api_;
  std::unique_ptr<RtMidiApiOut> out_;
#if GSOD_HAVE_JACK
  std::unique_ptr<JackWatch> watch_;
#endif
};

}  // namespace gsod
