#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiHeader.h"
#include "midi/MidiOutService.h"
#include "midi/PacingProfile.h"
#include "midi/PortIndex.h"
#include "midi/SendQueue.h"

namespace gsod {

// The output devices that have a list entry, in list order.
struct DeviceList {
  std::vector<std::string> names;
  std::vector<PortIndex> ports;  // the port behind each entry
};

// The operations of the one output port. Device listing runs at once;
// everything else that touches the port is a step of the send queue, so
// it keeps the order and waits of the calls without blocking the caller,
// save one lane beside it:
//
// sendShortNow() is for short messages played live (MIDI thru) that must
// not wait behind the pacing of queued exclusive messages: while the port
// is open and live it sends at once, between two queued steps. That never
// splits an exclusive message, as each step hands the service a whole
// one; it skips only the waits. While no port is open (its open still
// queued or settling, closed, failed), or a close or open is queued (a
// note would start on the port being left and end on the next), the
// message is queued as a step like any other, and later ones queue behind it until it has gone, so none is
// lost before the open or overtakes another.
//
// Every exclusive message, whatever queued it (an edit, an open, thru, a
// read-back's request), leaves at least the pacing's exclusiveGapMs()
// after the one before on the same open port: its step waits for the rest
// of that distance before it sends. A wait the step before already kept
// adds nothing.
class MidiPort {
 public:
  // More devices than this get no list entry.
  static constexpr std::size_t kMaxListedDevices = 129;

  MidiPort(MidiOutService& service, SendQueue& queue);

  // See MidiOutService::prepare().
  bool prepareService() { return service_.prepare(); }
  // Number of output ports (port indexes 0 .. count-1).
  unsigned deviceCount();
  // Devices whose name query fails get no entry; our own port, where the
  // service can make one, comes last.
  DeviceList fillDeviceList();

  // The port the next open attempt opens; set in queue order with run()
  // when a switch must not affect opens queued before it.
  void setPortIndex(PortIndex port) { port_ = port; }
  PortIndex portIndex() const { return port_; }
  // See MidiOutService::peerGone(): asked now, not in queue order.
  bool peerGone() const { return service_.peerGone(); }

  // Opens portIndex(): up to kOpenAttempts attempts with a close and a wait
  // between them. onAttempt sees each result; failureText maps the last
  // failed result to the text to show ("" shows nothing).
  void openOutput(std::function<void(MidiResult)> onAttempt,
                  std::function<std::string(MidiResult)> failureText);
  void sendShort(std::uint32_t status, std::uint32_t data1, std::uint32_t data2);
  // One whole short message (status and its data bytes), sent at once
  // while the port is open and live, else queued; see above.
  void sendShortNow(std::span<const std::uint8_t> message);
  // A whole exclusive message, then waitAfterMs. startsOver: the message
  // undoes what the module had (a reset, an effect type), so no later
  // value may merge into a parameter block queued before it. waitingKey:
  // what waiting() knows it by until it has gone.
  void sendExclusive(std::vector<std::uint8_t> message, int waitAfterMs, bool startsOver = false,
                     const std::string& waitingKey = {});
  // The same, asked at its turn whether it is still wanted: no, and
  // neither the message nor its wait happens (a read cancelled meanwhile).
  void sendExclusiveIf(std::vector<std::uint8_t> message, int waitAfterMs,
                       std::function<bool()> stillWanted, bool startsOver = false);
  // Prepare, wait, send, waitAfterMs, then report "error1".."error4". A
  // block with a merge key that is still waiting to be sent takes the new
  // bytes instead of a second send; waiting() knows it by that key.
  void sendParameterBlock(std::vector<std::uint8_t> block, int waitAfterMs,
                          const std::string& mergeKey = {});
  // A message queued under `key` has not gone out yet: one the module
  // hears from elsewhere meanwhile would be overwritten by it.
  bool waiting(const std::string& key) const { return waiting_.contains(key); }
  void close();
  void reset();
  void wait(int ms);
  void showMessage(std::string text);
  // Runs an action in queue order (e.g. a setting write after the close).
  void run(std::function<void()> action, int waitMs = 0);

  const PacingProfile& pacing() const { return pacing_; }
  // While the port is known to be gone (or the service tells its peer
  // gone), failed sends are not reported in a box each (the monitor still
  // lists them).
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // The blocks `queueSends` queues show at most one failure box between
  // them: a port that fails one message of a batch fails them all.
  void sendAsBatch(const std::function<void()>& queueSends);
  // Waits of steps queued from now on; a queued step keeps the wait it has.
  void setPacing(const PacingProfile& pacing) { pacing_ = pacing; }
  // Sees every message handed to the service, with the service's result,
  // in the order they go out.
  using SentObserver = std::function<void(std::span<const std::uint8_t>, MidiResult)>;
  void setSentObserver(SentObserver observer) { sentObserver_ = std::move(observer); }
  // Result of the last parameter-block send or open attempt.
  MidiResult lastResult() const { return lastResult_; }
  void setLastResult(MidiResult r) { lastResult_ = r; }
  const MidiHeader& fixedHeader() const { return fixedHeader_; }

 private:
  void sent(std::span<const std::uint8_t> bytes, MidiResult result);
  // A message queued under the key goes out now.
  void gone(const std::string& waitingKey);
  void sendPacked(std::uint32_t packed);
  // Whether sendShortNow() may go past the queue.
  bool sendsNow() const;
  // How long an exclusive message must still wait for the distance from
  // the one before, in whole ms (rounded up); 0 when it may go now.
  int exclusiveHoldMs() const;
  // Hands a whole exclusive message to the service and notes when it went.
  MidiResult sendLong(MidiHeader& header);

  MidiOutService& service_;
  SendQueue& queue_;
  PacingProfile pacing_ = PacingProfile::classic();
  PortIndex port_;
  bool quiet_ = false;
  std::shared_ptr<bool> batchReported_;  // set while a batch is queued
  SentObserver sentObserver_;
  std::vector<std::uint8_t> fixedBytes_;  // what fixedHeader_ points at while it is sent
  MidiHeader fixedHeader_{};
  MidiHeader parameterHeader_{};
  MidiResult lastResult_ = MidiResult::NoError;
  // When the open port's connection is live (its settle wait over);
  // nothing while no port is open.
  std::optional<std::int64_t> liveAtUs_;
  // When the last exclusive message went to the port open now; nothing
  // before the first.
  std::optional<std::int64_t> lastExclusiveUs_;
  // sendShortNow() messages waiting in the queue.
  int queuedNow_ = 0;
  // Opens and closes queued and not yet done: a message sent now would
  // reach the port they are about to leave, and its end the next one.
  int queuedPortChanges_ = 0;
  std::map<std::string, std::shared_ptr<std::vector<std::uint8_t>>> pending_;
  // Messages queued under a key and not yet sent, by key.
  std::map<std::string, int> waiting_;
};

}  // namespace gsod
