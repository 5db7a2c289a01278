#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiInService.h"

namespace gsod {

struct RecordingInOptions {
  // One entry per port index; nothing means the name query fails.
  std::vector<std::optional<std::string>> ports;
  std::size_t queueBytes = InputQueue::kDefaultCapacityBytes;
};

// Input service for tests: a scripted port list and open results, and a
// wire the test puts bytes on, chunked as it likes, from any thread. The
// bytes reach the owner through the same queue and notifier as a real
// port's.
class RecordingInService : public MidiInService {
 public:
  explicit RecordingInService(RecordingInOptions options = {});

  // The port list; tells the port watcher, as a real service would.
  void setPorts(std::vector<std::optional<std::string>> ports);
  unsigned portCount() override;
  MidiResult portName(InPortIndex port, std::string& name) override;

  // The next opens return these results, in turn; later ones behave
  // naturally again (NoError for a listed port, BadDeviceId else).
  void scriptOpens(std::vector<MidiResult> results);
  MidiResult open(InPortIndex port) override;
  MidiResult close() override;
  bool isOpen() const override { return open_.load(); }
  // The port open now, if any.
  std::optional<InPortIndex> openPort() const;

  void watchPorts(std::function<void()> changed) override { portsChanged_ = std::move(changed); }
  bool notifiesPortChanges() const override { return true; }
  // The open port's source leaves (also when one of its name is listed
  // again at once); tells the port watcher. An open or close forgets it.
  void losePeer();
  bool peerGone() const override { return open_.load() && peerGone_.load(); }
  // The server ends: the open port goes with it, unseen by the owner.
  void dropPort() { open_.store(false); }

  // Bytes arriving at the port, as one chunk from the backend; false, and
  // nothing received, while no port is open.
  bool inject(std::span<const std::uint8_t> bytes);
  // Bytes the backend lost on their way to the queue, before the next
  // inject(); false while no port is open.
  bool injectLoss(std::size_t count);

 private:
  std::vector<std::optional<std::string>> ports_;
  std::deque<MidiResult> openScript_;
  std::atomic<bool> open_{false};
  std::atomic<bool> peerGone_{false};
  InPortIndex port_;
  std::function<void()> portsChanged_;
};

}  // namespace gsod
