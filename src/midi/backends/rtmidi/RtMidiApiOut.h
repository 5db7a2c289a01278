#pragma once
#include <RtMidi.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi/MidiResult.h"

namespace gsod {

// The name a user recognises for a port, without the numbers an API adds
// that change between runs: ALSA's trailing " client:port" and WinMM's
// trailing " index".
std::string stablePortName(RtMidi::Api api, const std::string& rawName);

// False when the system behind `api` is missing here (ALSA without
// /dev/snd/seq), so that RtMidi is not even asked.
bool rtMidiSystemPresent(RtMidi::Api api);

// True for a port ("client:port") of the client named `clientName`, also
// when JACK renamed it as a duplicate ("name-01").
bool isPortOfClient(const std::string& port, const std::string& clientName);

// The result code for an RtMidi error. `serverReachable` tells a driver
// error of a running system (Error) from one with nothing to talk to
// (NoDriver).
MidiResult resultFromRtMidiError(RtMidiError::Type type, bool serverReachable);

// One RtMidi output object for one API, with an error callback installed
// so that RtMidi never throws after construction.
class RtMidiApiOut {
 public:
  struct Port {
    unsigned index = 0;  // RtMidi's index, valid until the ports change
    std::string name;    // stable name
  };

  // Null when the API cannot start here (ALSA without /dev/snd/seq). An
  // API whose system is missing is passed over without a word.
  static std::unique_ptr<RtMidiApiOut> create(RtMidi::Api api, const std::string& clientName);

  RtMidi::Api api() const { return api_; }
  // The ports we can send to, in RtMidi's order, without our own.
  std::vector<Port> ports();
  // Opens the `occurrence`-th port (0-based) named `name`.
  MidiResult open(const std::string& name, unsigned occurrence, const std::string& portName,
                  bool serverReachable);
  // Registers a port of our own named `portName` that others connect to.
  MidiResult openVirtual(const std::string& portName, bool serverReachable);
  // True for the APIs that can make such a port (ALSA, JACK, CoreMIDI).
  bool canOpenVirtual() const;
  void close();
  // True once the port opened is no longer listed under its full name
  // (with the numbers the API gave it); false for our own port.
  bool peerGone() const;
  // Sends one message as it is; RtMidi checks nothing.
  MidiResult send(const std::uint8_t* bytes, std::size_t size, bool serverReachable);

 private:
  // True for a port of our own client, also when JACK renamed it as a
  // duplicate ("name-01:out").
  bool isOwnPort(const std::string& name) const;
  RtMidiApiOut(RtMidi::Api api, std::string clientName, std::unique_ptr<RtMidiOut> out);
  static void onError(RtMidiError::Type type, const std::string& text, void* self);
  std::optional<RtMidiError::Type> takeError();

  RtMidi::Api api_;
  std::string clientName_;
  std::unique_ptr<RtMidiOut> out_;
  std::optional<RtMidiError::Type> error_;
  // The API's own name of the port opened, "" for none or our own.
  std::string openedName_;
};

}  // namespace gsod
