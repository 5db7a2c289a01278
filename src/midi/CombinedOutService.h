#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiOutService.h"

namespace gsod {

// Several output services as one device list, in the order given (the
// ports of each in its own order): a machine with both a JACK server and
// ALSA lists the ports of both. One port is open at a time, in whichever
// service it belongs to; our own port is made by the first service that
// can make one.
class CombinedOutService : public MidiOutService {
 public:
  explicit CombinedOutService(std::vector<std::unique_ptr<MidiOutService>> services);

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
  // True while every service does.
  bool notifiesPortChanges() const override;
  bool peerGone() const override;

 private:
  struct Entry {
    MidiOutService* service = nullptr;
    unsigned deviceId = 0;  // in that service's own snapshot
  };
  // The service of our own port, as of the last count.
  MidiOutService* virtualService() const;

  std::vector<std::unique_ptr<MidiOutService>> services_;
  std::vector<Entry> snapshot_;
  MidiOutService* open_ = nullptr;
};

}  // namespace gsod
