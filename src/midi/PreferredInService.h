#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInService.h"

namespace gsod {

// One of several input services at a time: the first, in the order
// given, that works here (JACK while a server runs, else ALSA), looked for
// again at every count while no port is open. Each keeps its own queue of
// received bytes; a take takes from all, a port left behind first.
class PreferredInService : public MidiInService {
 public:
  explicit PreferredInService(std::vector<std::unique_ptr<MidiInService>> services);
  ~PreferredInService() override;

  bool prepare() override;
  bool available() override;
  unsigned portCount() override;
  MidiResult portName(InPortIndex port, std::string& name) override;
  MidiResult open(InPortIndex port) override;
  MidiResult close() override;
  bool isOpen() const override;
  bool isOwnPort(const std::string& name) const override;
  void watchPorts(std::function<void()> changed) override;
  // True while the service in use does.
  bool notifiesPortChanges() const override;
  bool peerGone() const override;
  void setArrivalNotifier(std::function<void()> arrived) override;
  std::vector<ReceivedBytes> takeReceived() override;

 private:
  // Keeps the service in use while its port is open, else takes the
  // first that works; null when none does.
  MidiInService* choose();

  std::vector<std::unique_ptr<MidiInService>> services_;
  MidiInService* used_ = nullptr;
};

}  // namespace gsod
