#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "midi/InPortIndex.h"
#include "midi/InputQueue.h"
#include "midi/MidiResult.h"
#include "midi/ReceivedBytes.h"

namespace gsod {

// The one MIDI input port. A service object holds at most one open port.
// Every call but the received-bytes path is made on the owner's thread.
//
// Received bytes: the backend receives on a thread of its own and queues
// the raw bytes (bounded, in order); the notifier tells the owner, on
// that thread, that bytes wait; the owner takes them on its own thread
// and turns them into messages (MidiInputParser). So messages reach the
// owner's thread in the order they came, and nothing of ours runs while
// nothing arrives.
class MidiInService {
 public:
  explicit MidiInService(std::size_t queueBytes = InputQueue::kDefaultCapacityBytes)
      : received_(queueBytes) {}
  virtual ~MidiInService() = default;
  MidiInService(const MidiInService&) = delete;
  MidiInService& operator=(const MidiInService&) = delete;

  // Readies the API without blocking the caller: false while that goes
  // on, true once every call is quick. The first call starts it.
  virtual bool prepare() { return true; }
  // False while the system behind the service does not work here (no
  // server runs); may wait for prepare() to finish.
  virtual bool available() { return true; }

  // Number of input ports, 0 .. count-1. Takes a fresh snapshot of the
  // list, which portName() and open() refer to until the next count.
  virtual unsigned portCount() = 0;
  // Anything but NoError means "no entry".
  virtual MidiResult portName(InPortIndex port, std::string& name) = 0;
  virtual MidiResult open(InPortIndex port) = 0;
  // Bytes received before the close stay queued for the owner to take.
  virtual MidiResult close() = 0;
  virtual bool isOpen() const = 0;
  // A port of this program's own (its output), which no one should
  // listen to here.
  virtual bool isOwnPort(const std::string& name) const { (void)name; return false; }

  // Calls `changed`, from any thread, when input ports may have come or
  // gone, as far as the service can tell; null stops it.
  virtual void watchPorts(std::function<void()> changed) { (void)changed; }
  // True while watchPorts() reports every change, so nobody need poll.
  virtual bool notifiesPortChanges() const { return false; }
  // True once the source the open port listens to has gone (also when one
  // of the same name has come since: our connection did not survive it),
  // until the next open or close. False where the API cannot tell.
  virtual bool peerGone() const { return false; }

  // See InputQueue::setNotifier(): called on the receiving thread, once
  // per take at most; turn it into a queued call to takeReceived().
  virtual void setArrivalNotifier(std::function<void()> arrived) { received_.setNotifier(std::move(arrived)); }
  // Everything received since the last take, in order.
  virtual std::vector<ReceivedBytes> takeReceived() { return received_.take(); }

 protected:
  // For the backend, from the thread it receives on.
  void receive(std::span<const std::uint8_t> bytes) { received_.push(bytes); }
  // For the backend, there too: `count` bytes never reached us just
  // before what it receives next.
  void receiveLoss(std::size_t count) { received_.pushLoss(count); }
  // For the backend, before a newly opened port can receive.
  void markPortOpened() { received_.markPortOpened(); }

 private:
  InputQueue received_;
};

}  // namespace gsod
