#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiInService.h"
#include "midi/backends/jack/JackWatch.h"

namespace gsod {

class JackSession;

struct JackInOptions {
  // The client that holds the output's port holds ours too: the output's
  // client name.
  std::string clientName = "gs-od-editor";
  // Name of the one input port we register.
  std::string portName = "in";
};

// The input on JACK: our input port is a second port of the client that
// holds the output's (JackSession), so listening adds no client to the
// server's cycles; the list comes from the session's watch, which stays
// out of the cycles and notices a dead server. Port indices are positions
// in the snapshot the last portCount() took; a port is found again by its
// name on open. The source open is watched by events: once its port is
// unregistered (also when one of its name comes at once) or the server
// ends, peerGone() holds until the next open or close.
class JackInService : public MidiInService {
 public:
  explicit JackInService(JackInOptions options = {});
  ~JackInService() override;

  // Connects to the server on a thread of its own.
  bool prepare() override;
  // True while a server runs that takes us.
  bool available() override;
  unsigned portCount() override;
  MidiResult portName(InPortIndex port, std::string& name) override;
  MidiResult open(InPortIndex port) override;
  MidiResult close() override;
  bool isOpen() const override;
  // Our own client's ports, under the name the server gave it.
  bool isOwnPort(const std::string& name) const override;
  void watchPorts(std::function<void()> changed) override;
  bool notifiesPortChanges() const override;
  bool peerGone() const override;

 private:
  void finishPreparing();
  bool ready();
  void release();
  bool serverAlive() const;
  // Called by the watch, on JACK's thread.
  void portsChanged(const JackWatch::PortEvent& event);
  void follow(std::string source);

  JackInOptions options_;
  std::shared_ptr<JackSession> session_;
  bool open_ = false;
  std::vector<std::string> snapshot_;
  std::function<void()> changed_;
  std::future<void> preparing_;
  bool prepared_ = false;
  // The source listened to, shared with the watch's thread.
  // The watch's notifications come on libjack's thread of the watch client,
  // which has no process callback; process() never takes this lock.
  mutable std::mutex followedMutex_;
  std::string source_;
  std::atomic<bool> peerGone_{false};
};

}  // namespace gsod
