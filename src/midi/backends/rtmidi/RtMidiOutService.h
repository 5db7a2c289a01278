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

class RtMidiBackend;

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
// because the APIs' own indices shift as other programs come and go.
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
  int settleMs() const override;
  // JACK reports its port changes; other APIs must be polled.
  void watchPorts(std::function<void()> changed) override;
  bool notifiesPortChanges() const override;

  bool isOpen() const { return open_ != nullptr; }

 private:
  struct Entry {
    std::size_t backend = 0;
    std::string name;
    unsigned occurrence = 0;  // among earlier entries of the same name
  };

  bool ready(RtMidiBackend& b);
  // Waits for a prepare() still running: nothing else touches the
  // backends meanwhile.
  void finishPreparing();
  void drop(RtMidiBackend& b);
  bool portAlive();
  MidiResult send(const std::uint8_t* bytes, std::size_t size);

  RtMidiOptions options_;
  std::vector<std::unique_ptr<RtMidiBackend>> backends_;
  std::vector<Entry> snapshot_;
  // The backend that makes our virtual port, as of the last snapshot.
  RtMidiBackend* virtualBackend_ = nullptr;
  RtMidiBackend* open_ = nullptr;
  SoundingNotes sounding_;
  std::function<void()> portsChanged_;
  std::future<void> preparing_;
  bool prepared_ = false;
};

}  // namespace gsod
