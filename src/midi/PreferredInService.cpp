#include "midi/PreferredInService.h"

#include <utility>

namespace gsod {

PreferredInService::PreferredInService(std::vector<std::unique_ptr<MidiInService>> services)
    : services_(std::move(services)) {}

PreferredInService::~PreferredInService() = default;

bool PreferredInService::prepare() {
  // The first that works serves: the later ones are readied only when
  // the earlier do not work here.
  for (auto& s : services_) {
    if (!s->prepare()) return false;
    if (s->available()) return true;
  }
  return true;
}

bool PreferredInService::available() { return choose() != nullptr; }

MidiInService* PreferredInService::choose() {
  if (used_ && used_->isOpen()) return used_;
  for (auto& s : services_) {
    if (s->available()) {
      used_ = s.get();
      return used_;
    }
  }
  used_ = nullptr;
  return nullptr;
}

unsigned PreferredInService::portCount() {
  MidiInService* s = choose();
  return s ? s->portCount() : 0;
}

MidiResult PreferredInService::portName(InPortIndex port, std::string& name) {
  return used_ ? used_->portName(port, name) : MidiResult::BadDeviceId;
}

MidiResult PreferredInService::open(InPortIndex port) {
  return used_ ? used_->open(port) : MidiResult::BadDeviceId;
}

MidiResult PreferredInService::close() { return used_ ? used_->close() : MidiResult::InvalHandle; }

bool PreferredInService::isOpen() const { return used_ && used_->isOpen(); }

bool PreferredInService::isOwnPort(const std::string& name) const {
  return used_ && used_->isOwnPort(name);
}

void PreferredInService::watchPorts(std::function<void()> changed) {
  for (auto& s : services_) s->watchPorts(changed);
}

bool PreferredInService::notifiesPortChanges() const { return used_ && used_->notifiesPortChanges(); }

bool PreferredInService::peerGone() const { return used_ && used_->peerGone(); }

void PreferredInService::setArrivalNotifier(std::function<void()> arrived) {
  for (auto& s : services_) s->setArrivalNotifier(arrived);
}

std::vector<ReceivedBytes> PreferredInService::takeReceived() {
  std::vector<ReceivedBytes> all;
  for (auto& s : services_) {
    if (s.get() == used_) continue;
    for (ReceivedBytes& r : s->takeReceived()) all.push_back(std::move(r));
  }
  if (used_)
    for (ReceivedBytes& r : used_->takeReceived()) all.push_back(std::move(r));
  return all;
}

}  // namespace gsod
