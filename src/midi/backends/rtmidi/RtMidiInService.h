#pragma once
#include <RtMidi.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInService.h"

namespace gsod {

class JackSession;
class RtMidiApiIn;

struct RtMidiInOptions {
  // Our input client's name, as other programs show it (ALSA, CoreMIDI).
  std::string clientName = "gs-od-editor-in";
  // On JACK the client that holds the output's port holds ours too: the
  // output's client name.
  std::string jackClientName = "gs-od-editor";
  // Name of the one input port we register.
  std::string portName = "in";
  // APIs in order of preference; the first that works here serves the
  // list. Empty: JACK (when a server runs), ALSA, then any other compiled.
  std::vector<RtMidi::Api> apis;
  // Clients of this program whose ports are no source: listening to our
  // own output would loop what we send back to us.
  std::vector<std::string> ownClients = {"gs-od-editor", "gs-od-editor-in"};
};

// The input service: one API at a time, JACK when a server runs, else ALSA
// (CoreMIDI, WinMM elsewhere), on RtMidi but for JACK. Port indices are
// positions in the snapshot the last portCount() took; a port is found
// again by its name on open. On JACK our input port is a second port of
// the client that holds the output's (JackSession), so listening adds no
// client to the server's cycles; the list comes from the session's watch,
// which stays out of the cycles and notices a dead server.
class RtMidiInService : public MidiInService {
 public:
  explicit RtMidiInService(RtMidiInOptions options = {});
  ~RtMidiInService() override;

  // Readies the API on a thread of its own.
  bool prepare() override;
  unsigned portCount() override;
  MidiResult portName(InPortIndex port, std::string& name) override;
  MidiResult open(InPortIndex port) override;
  MidiResult close() override;
  bool isOpen() const override;
  bool isOwnPort(const std::string& name) const override;
  // JACK reports its port changes; other APIs must be polled.
  void watchPorts(std::function<void()> changed) override;
  bool notifiesPortChanges() const override;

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
  bool serverAlive() const;
  std::unique_ptr<RtMidiApiIn> createIn(RtMidi::Api api);
  std::vector<std::string> listPorts();
  // Opens our port on JACK and connects `source` to it.
  MidiResult openJack(const std::string& source);

  RtMidiInOptions options_;
  RtMidi::Api api_ = RtMidi::UNSPECIFIED;
  std::unique_ptr<RtMidiApiIn> in_;
  // Null but on JACK.
  std::shared_ptr<JackSession> jack_;
  bool open_ = false;
  std::vector<Entry> snapshot_;
  std::function<void()> portsChanged_;
  std::future<void> preparing_;
  bool prepared_ = false;
};

}  // namespace gsod
