#pragma once
#include <RtMidi.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInService.h"

namespace gsod {

class RtMidiApiIn;

struct RtMidiInOptions {
  // Our input client's name, as other programs show it (ALSA, CoreMIDI).
  std::string clientName = "gs-od-editor-in";
  // Name of the one input port we register.
  std::string portName = "in";
  // APIs in order of preference; the first that works here serves the
  // list. Empty: JACK (when a server runs), ALSA, then any other compiled.
  std::vector<RtMidi::Api> apis;
  // Clients of this program whose ports are no source: listening to our
  // own output would loop what we send back to us.
  std::vector<std::string> ownClients = {"gs-od-editor", "gs-od-editor-in"};
};

// The input service on RtMidi: one API at a time, the first of the
// options' that works here (ALSA, CoreMIDI, WinMM). Port indices are
// positions in the snapshot the last portCount() took; a port is found
// again by its name on open. No API here reports its port changes: the
// list is polled.
class RtMidiInService : public MidiInService {
 public:
  explicit RtMidiInService(RtMidiInOptions options = {});
  ~RtMidiInService() override;

  // Readies the API on a thread of its own.
  bool prepare() override;
  bool available() override;
  unsigned portCount() override;
  MidiResult portName(InPortIndex port, std::string& name) override;
  MidiResult open(InPortIndex port) override;
  MidiResult close() override;
  bool isOpen() const override;
  bool isOwnPort(const std::string& name) const override;

  // The API serving the list as of the last count, or prepare(); UNSPECIFIED
  // while none works here.
  RtMidi::Api api() const { return api_; }

 private:
  struct Entry {
    std::string name;
    unsigned occurrence = 0;  // among earlier entries of the same name
  };

  void finishPreparing();
  // Keeps the API in use, or moves to a better one while no port is open;
  // false when none works.
  bool ready();
  bool start(RtMidi::Api api);
  void release();
  std::unique_ptr<RtMidiApiIn> createIn(RtMidi::Api api);

  RtMidiInOptions options_;
  RtMidi::Api api_ = RtMidi::UNSPECIFIED;
  std::unique_ptr<RtMidiApiIn> in_;
  bool open_ = false;
  std::vector<Entry> snapshot_;
  std::future<void> preparing_;
  bool prepared_ = false;
};

}  // namespace gsod
