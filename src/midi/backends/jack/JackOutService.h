#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "midi/MidiOutService.h"
#include "midi/SoundingNotes.h"
#include "midi/backends/jack/JackWatch.h"
#include "midi/backends/jack/JackWriteMeter.h"

namespace gsod {

class JackSession;

struct JackOutOptions {
  // Our client name, as the JACK graph shows it (JACK adds "-01" and so
  // on for a second instance).
  std::string clientName = "gs-od-editor";
  // Name of the one output port we register.
  std::string portName = "out";
};

// The output on JACK, through our own session (a watch and the client our
// ports share), since RtMidi would open a client of its own for every
// port. Device IDs are positions in the snapshot the last deviceCount()
// took; a port is found again by its name on open.
//
// The port open is watched by events, not by names: a peer that leaves
// (its port unregistered, also when one of its name comes at once) or
// our own port's last peer disconnecting makes peerGone() true and every
// send fail, until the next open or close; a peer connecting to our own
// port again makes it false.
class JackOutService : public MidiOutService {
 public:
  explicit JackOutService(JackOutOptions options = {});
  ~JackOutService() override;
  JackOutService(const JackOutService&) = delete;
  JackOutService& operator=(const JackOutService&) = delete;

  // Connects to the server on a thread of its own.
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
  void watchPorts(std::function<void()> changed) override;
  // True while a server runs and reports every change.
  bool notifiesPortChanges() const override;
  bool peerGone() const override;

  bool isOpen() const { return open_; }

 private:
  void finishPreparing();
  // Keeps the session of a live server, or connects anew; false when no
  // server runs.
  bool ready();
  void release();
  // True while a port is open and its server still runs.
  bool portAlive();
  MidiResult send(const std::uint8_t* bytes, std::size_t size);
  MidiResult connectTo(const std::string& target);
  // Called by the watch, on JACK's thread.
  void portsChanged(const JackWatch::PortEvent& event);
  void follow(const std::string& target, std::string ownPort);

  JackOutOptions options_;
  std::shared_ptr<JackSession> session_;
  // What our writes put into the session's output queue, by its cycles.
  std::optional<JackWriteMeter> meter_;
  std::vector<std::string> snapshot_;
  bool open_ = false;
  SoundingNotes sounding_;
  std::function<void()> changed_;
  std::future<void> preparing_;
  bool prepared_ = false;
  // What the open port is watched for, shared with the watch's thread:
  // the peer's port ("" for our own port) and our port's full name. The
  // watch's notifications come on libjack's thread of the watch client,
  // which has no process callback; process() never takes this lock.
  mutable std::mutex followedMutex_;
  std::string target_;
  std::string ownPort_;
  // The ports connected to our own port.
  std::set<std::string> ownPeers_;
  std::atomic<bool> peerGone_{false};
};

}  // namespace gsod
