#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "midi/GsMessages.h"
#include "midi/MidiOutService.h"
#include "midi/PortState.h"
#include "midi/SendQueue.h"

namespace gsod {

// The operations of the one output port. Device listing runs at once;
// everything that touches the port is a step of the send queue, so it
// keeps the order and waits of the calls without blocking the caller.
class MidiPort {
 public:
  MidiPort(MidiOutService& service, SendQueue& queue, PortState& state);

  // Number of output devices (device IDs 0 .. count-1).
  unsigned deviceCount();
  // Fills DeviceIds and returns the list entries in list order; devices
  // whose name query fails get no entry.
  std::vector<std::string> FillDeviceList();

  // Opens state.DeviceId (read when the first attempt runs): up to six
  // attempts with a close and 500 ms between them. onAttempt sees each
  // result; failureText maps the last failed result to the text to show
  // ("" shows nothing).
  void OpenMidiOut(std::function<void(MidiResult)> onAttempt,
                   std::function<std::string(MidiResult)> failureText);
  void SendShortMessage(std::uint32_t status, std::uint32_t data1, std::uint32_t data2);
  void SendFixedMessage(GsFixed entry, int waitMs);
  // Prepare, 300 ms, send (result into LastMidiResult), waitAfterMs, then
  // report "error1".."error4". A block with a merge key that is still
  // waiting to be sent takes the new bytes instead of a second send.
  void SendCheckedBlock(std::vector<std::uint8_t> block, int waitAfterMs,
                        const std::string& mergeKey = {});
  void Close();
  void Reset();
  void Wait(int ms);
  void ShowMessage(std::string text);
  // Runs an action in queue order (e.g. a setting write after the close).
  void Run(std::function<void()> action, int waitMs = 0);

  MidiOutService& service() { return service_; }
  SendQueue& queue() { return queue_; }

  static constexpr int kCheckedBlockDelayMs = 300;
  static constexpr int kOpenRetryMs = 500;
  static constexpr int kOpenAttempts = 6;

 private:
  MidiOutService& service_;
  SendQueue& queue_;
  PortState& state_;
  std::map<std::string, std::shared_ptr<std::vector<std::uint8_t>>> pending_;
};

}  // namespace gsod
