#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "midi/MidiHeader.h"
#include "midi/MidiResult.h"

namespace gsod {

// The one MIDI output port, with the operations of the classic output
// service. A service object holds at most one open port (the handle).
class MidiOutService {
 public:
  virtual ~MidiOutService() = default;

  // Readies the APIs (connecting to their servers can take tens of
  // milliseconds) without blocking the caller: false while that goes on,
  // true once every call is quick. The first call starts it.
  virtual bool prepare() { return true; }

  // Number of output devices; their IDs run from 0 to count - 1. Also
  // takes a fresh snapshot of the device list.
  virtual unsigned deviceCount() = 0;
  // Product name of a device; anything but NoError means "no entry".
  virtual MidiResult deviceName(unsigned deviceId, std::string& name) = 0;
  virtual MidiResult open(unsigned deviceId) = 0;
  // A port of our own that others connect to: its list name as of the
  // last deviceCount(), "" where no API here can make one.
  virtual std::string virtualPortName() const { return {}; }
  virtual MidiResult openVirtual() { return MidiResult::NotSupported; }
  virtual MidiResult close() = 0;
  // Ends whatever the port left sounding.
  virtual MidiResult reset() = 0;
  // status + data1 * 256 + data2 * 65536.
  virtual MidiResult shortMessage(std::uint32_t packed) = 0;
  virtual MidiResult prepareHeader(MidiHeader& header) = 0;
  virtual MidiResult longMessage(MidiHeader& header) = 0;
  // Time after a successful open before a message is sure to reach the
  // peer (0 where the connection is live at once).
  virtual int settleMs() const { return 0; }
  // Calls `changed`, from any thread, when output ports may have come or
  // gone, as far as the service can tell; null stops it.
  virtual void watchPorts(std::function<void()> changed) { (void)changed; }
  // True while watchPorts() reports every change, so nobody need poll.
  virtual bool notifiesPortChanges() const { return false; }
  // True once what the open port was opened on has gone (its peer left,
  // also when one of the same name has come since: our connection did not
  // survive it; for our own port, its last peer), until the next open or
  // close; sends fail meanwhile. Our own port is back while it has a peer
  // again. False where the API cannot tell.
  virtual bool peerGone() const { return false; }
};

}  // namespace gsod
