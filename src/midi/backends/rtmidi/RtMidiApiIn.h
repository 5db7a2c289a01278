#pragma once
#include <RtMidi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiResult.h"

namespace gsod {

// One RtMidi input object for one API: an error callback installed so
// that RtMidi never throws after construction, and every message RtMidi
// delivers handed to `received` on RtMidi's thread (ALSA's input thread,
// JACK's process thread).
class RtMidiApiIn {
 public:
  using Received = std::function<void(std::span<const std::uint8_t>)>;
  struct Port {
    unsigned index = 0;  // RtMidi's index, valid until the ports change
    std::string name;    // stable name
  };

  // Null when the API cannot start here. A client that starts is active
  // at once (for JACK: in the server's cycles from now on).
  static std::unique_ptr<RtMidiApiIn> create(RtMidi::Api api, const std::string& clientName,
                                             Received received);
  ~RtMidiApiIn();
  RtMidiApiIn(const RtMidiApiIn&) = delete;
  RtMidiApiIn& operator=(const RtMidiApiIn&) = delete;

  // The ports we can listen to, in RtMidi's order.
  std::vector<Port> ports();
  // Connects a port of ours named `portName` to the `occurrence`-th port
  // (0-based) named `name`.
  MidiResult open(const std::string& name, unsigned occurrence, const std::string& portName,
                  bool serverReachable);
  void close();

 private:
  RtMidiApiIn(RtMidi::Api api, std::unique_ptr<RtMidiIn> in, Received received);
  static void onMessage(double, std::vector<unsigned char>* message, void* self);
  static void onError(RtMidiError::Type type, const std::string& text, void* self);
  std::optional<RtMidiError::Type> takeError();
  // Settings that take effect only before a port opens.
  void configure();

  RtMidi::Api api_;
  std::unique_ptr<RtMidiIn> in_;
  Received received_;
  std::optional<RtMidiError::Type> error_;
};

}  // namespace gsod
