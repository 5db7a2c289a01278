#pragma once
#include <RtMidi.h>

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiOutService.h"
#include "midi/SoundingNotes.h"

namespace gsod {

class RtMidiApiOut;

struct RtMidiOptions {
  // Our client name, as other programs and the JACK graph show it.
  std::string clientName = "gs-od-editor";
  // Name of the one output port we register.
  std::string portName = "out";
  // APIs to list, in this order; empty means every compiled one that
  // can send (CoreMIDI, ALSA, JACK, WinMM).
  std::vector<RtMidi::Api> apis;
};

// The output service on RtMidi: the output ports of every API that works
// here, as one device list. Device IDs are positions in the snapshot the
// last deviceCount() took; a port is found again by its name on open,
// because the APIs' own indices shift as other programs come and go. No
// API here reports its port changes: the list is polled, and the port
// open is looked for under its full name (with the numbers the API gives
// it) whenever peerGone() is asked.
class RtMidiOutService : public MidiOutService {
 public:
  explicit RtMidiOutService(RtMidiOptions options = {});
  ~RtMidiOutService() override;
  RtMidiOutService(const RtMidiOutService&) = delete;
  RtMidiOutService& operator=(const RtMidiOutService&) = delete;

  // Readies the backends on a thread of its own.
  bool prepare() override;
  unsigned deviceCount() override;
  MidiResult deviceName(unsigned deviceId, std::string& name) override;
  MidiResult open(unsigned deviceId) override;
  std::string virtualPortName() const override;
  MidiResult openVirtual() override;
  MidiResult close() override;
  MidiResult reset() override;
  MidiResult shortMessage(std::uint32_t packed) override;
  MidiResult prepareHeader(MidiHeader& header) override;
  MidiResult longMessage(MidiHeader& header) override;
  // Nothing to poll while no API works here.
  bool notifiesPortChanges() const override;
  bool peerGone() const override;

  bool isOpen() const { return open_ != nullptr; }

 private:
  struct Entry {
    std::size_t backend = 0;
    std::string name;
    unsigned occurrence = 0;  // among earlier entries of the same name
  };
  struct Backend {
    RtMidi::Api api;
    std::unique_ptr<RtMidiApiOut> out;  // null while the API does not work here
  };

  bool ready(Backend& b);
  // Waits for a prepare() still running: nothing else touches the
  // backends meanwhile.
  void finishPreparing();
  MidiResult send(const std::uint8_t* bytes, std::size_t size);

  RtMidiOptions options_;
  std::vector<Backend> backends_;
  std::vector<Entry> snapshot_;
  // The API that makes our virtual port, as of the last snapshot.
  RtMidiApiOut* virtualBackend_ = nullptr;
  RtMidiApiOut* open_ = nullptr;
  SoundingNotes sounding_;
  std::future<void> preparing_;
  bool prepared_ = false;
};

}  // namespace gsod
