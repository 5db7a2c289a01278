#include "midi/CombinedOutService.h"

#include <utility>

namespace gsod {

CombinedOutService::CombinedOutService(std::vector<std::unique_ptr<MidiOutService>> services)
    : services_(std::move(services)) {}

bool CombinedOutService::prepare() {
  bool ready = true;
  // Every one is started at once; each readies itself on its own.
  for (auto& s : services_) ready = s->prepare() && ready;
  return ready;
}

unsigned CombinedOutService::deviceCount() {
  snapshot_.clear();
  for (auto& s : services_) {
    const unsigned n = s->deviceCount();
    for (unsigned id = 0; id < n; ++id) snapshot_.push_back(Entry{s.get(), id});
  }
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult CombinedOutService::deviceName(unsigned deviceId, std::string& name) {
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  return snapshot_[deviceId].service->deviceName(snapshot_[deviceId].deviceId, name);
}

MidiResult CombinedOutService::open(unsigned deviceId) {
  if (open_) close();
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  const Entry entry = snapshot_[deviceId];
  const MidiResult r = entry.service->open(entry.deviceId);
  if (r == MidiResult::NoError) open_ = entry.service;
  return r;
}

MidiOutService* CombinedOutService::virtualService() const {
  for (const auto& s : services_)
    if (!s->virtualPortName().empty()) return s.get();
  return nullptr;
}

std::string CombinedOutService::virtualPortName() const {
  const MidiOutService* s = virtualService();
  return s ? s->virtualPortName() : std::string{};
}

MidiResult CombinedOutService::openVirtual() {
  if (open_) close();
  MidiOutService* s = virtualService();
  if (!s) return MidiResult::BadDeviceId;
  const MidiResult r = s->openVirtual();
  if (r == MidiResult::NoError) open_ = s;
  return r;
}

MidiResult CombinedOutService::close() {
  if (!open_) return MidiResult::InvalHandle;
  MidiOutService* s = std::exchange(open_, nullptr);
  return s->close();
}

MidiResult CombinedOutService::reset() { return open_ ? open_->reset() : MidiResult::InvalHandle; }

MidiResult CombinedOutService::shortMessage(std::uint32_t packed) {
  return open_ ? open_->shortMessage(packed) : MidiResult::InvalHandle;
}

MidiResult CombinedOutService::prepareHeader(MidiHeader& header) {
  return open_ ? open_->prepareHeader(header) : MidiResult::InvalHandle;
}

MidiResult CombinedOutService::longMessage(MidiHeader& header) {
  return open_ ? open_->longMessage(header) : MidiResult::InvalHandle;
}

int CombinedOutService::settleMs() const { return open_ ? open_->settleMs() : 0; }

void CombinedOutService::watchPorts(std::function<void()> changed) {
  for (auto& s : services_) s->watchPorts(changed);
}

bool CombinedOutService::notifiesPortChanges() const {
  for (const auto& s : services_)
    if (!s->notifiesPortChanges()) return false;
  return true;
}

bool CombinedOutService::peerGone() const { return open_ && open_->peerGone(); }

}  // namespace gsod
