#include "midi/backends/recording/RecordingInService.h"

#include <utility>

namespace gsod {

RecordingInService::RecordingInService(RecordingInOptions options)
    : MidiInService(options.queueBytes), ports_(std::move(options.ports)) {}

void RecordingInService::setPorts(std::vector<std::optional<std::string>> ports) {
  ports_ = std::move(ports);
  if (portsChanged_) portsChanged_();
}

unsigned RecordingInService::portCount() { return static_cast<unsigned>(ports_.size()); }

MidiResult RecordingInService::portName(InPortIndex port, std::string& name) {
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= ports_.size() || !ports_[port.value])
    return MidiResult::BadDeviceId;
  name = *ports_[port.value];
  return MidiResult::NoError;
}

void RecordingInService::scriptOpens(std::vector<MidiResult> results) {
  openScript_.insert(openScript_.end(), results.begin(), results.end());
}

MidiResult RecordingInService::open(InPortIndex port) {
  if (isOpen()) close();
  const bool listed = port.value >= 0 && static_cast<std::size_t>(port.value) < ports_.size();
  MidiResult r = listed ? MidiResult::NoError : MidiResult::BadDeviceId;
  if (!openScript_.empty()) {
    r = openScript_.front();
    openScript_.pop_front();
  }
  if (r != MidiResult::NoError) return r;
  port_ = port;
  markPortOpened();
  peerGone_.store(false);
  open_.store(true);
  return MidiResult::NoError;
}

MidiResult RecordingInService::close() {
  peerGone_.store(false);
  return open_.exchange(false) ? MidiResult::NoError : MidiResult::InvalHandle;
}

void RecordingInService::losePeer() {
  peerGone_.store(true);
  if (portsChanged_) portsChanged_();
}

std::optional<InPortIndex> RecordingInService::openPort() const {
  if (!isOpen()) return std::nullopt;
  return port_;
}

bool RecordingInService::inject(std::span<const std::uint8_t> bytes) {
  if (!open_.load()) return false;
  receive(bytes);
  return true;
}

bool RecordingInService::injectLoss(std::size_t count) {
  if (!open_.load()) return false;
  receiveLoss(count);
  return true;
}

}  // namespace gsod
