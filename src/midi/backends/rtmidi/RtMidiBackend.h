#pragma once
#include <RtMidi.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiResult.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"

namespace gsod {

#if GSOD_HAVE_JACK
class JackSession;
#endif

// One MIDI API's output: RtMidi's for ALSA, CoreMIDI and WinMM; for JACK
// our own session (a watch and the client our ports share), since RtMidi
// would open a client of its own for every port. The service lists and
// opens ports across every backend.
class RtMidiBackend {
 public:
  explicit RtMidiBackend(RtMidi::Api api);
  ~RtMidiBackend();
  RtMidiBackend(const RtMidiBackend&) = delete;
  RtMidiBackend& operator=(const RtMidiBackend&) = delete;

  RtMidi::Api api() const { return api_; }
  // Makes the backend usable; false when its API does not work here now.
  bool ready(const std::string& clientName, const std::function<void()>& portsChanged);
  // Closes its port and lets go of its clients.
  void release();
  bool usable() const;

  // The names of the ports we can send to, in the API's order, without
  // our own.
  std::vector<std::string> ports();
  // True for the APIs that can make a port of ours that others connect
  // to (ALSA, JACK, CoreMIDI).
  bool canOpenVirtual() const;
  // Opens the `occurrence`th port named `name`; NotReady when its
  // connection never went live.
  MidiResult open(const std::string& name, unsigned occurrence, const std::string& ourPortName);
  MidiResult openVirtual(const std::string& ourPortName);
  void close();
  // Sends one whole message; call makeRoom() first.
  MidiResult send(const std::uint8_t* bytes, std::size_t size);

  // False once the server behind it has died; a port of it is closed then.
  bool serverAlive() const;
  // True while a live watch reports the API's port changes.
  bool watched() const;
  void setPortsChanged(const std::function<void()>& changed);

  // Waits, briefly, for room to send `size` bytes.
  MidiResult makeRoom(std::size_t size);
  // See MidiOutService::settleMs().
  int settleMs() const;

 private:
#if GSOD_HAVE_JACK
  MidiResult openJack(const std::string& target, const std::string& ourPortName);
#endif

  RtMidi::Api api_;
  std::string clientName_;
  std::unique_ptr<RtMidiApiOut> out_;
#if GSOD_HAVE_JACK
  std::shared_ptr<JackSession> jack_;
#endif
};

}  // namespace gsod
