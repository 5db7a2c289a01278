#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "midi/MidiOutService.h"
#include "midi/SoundingNotes.h"

namespace gsod {

struct RecordingOptions {
  // One entry per device ID; nothing means the name query fails.
  std::vector<std::optional<std::string>> devices;
};

// Output service for tests: a scripted device list, scripted results per
// call, and a log of every call with the clock's time and exact bytes.
// Unscripted calls behave like a real port (sends on a closed port give
// InvalHandle, an unprepared header gives Unprepared).
class RecordingOutService : public MidiOutService {
 public:
  enum class Op { DeviceCount, DeviceName, Open, Close, Reset, Short, Prepare, Long };
  struct Call {
    std::int64_t atUs = 0;
    Op op = Op::DeviceCount;
    unsigned deviceId = 0;          // Open, DeviceName: the device; sends: the open device
    std::vector<std::uint8_t> bytes;  // Short/Long: what went out; Reset: the note offs
    MidiResult result = MidiResult::NoError;
  };

  RecordingOutService(RecordingOptions options, std::function<std::int64_t()> nowUs);

  // The next calls of `op` return these results, in turn; later calls
  // behave naturally again.
  void script(Op op, std::vector<MidiResult> results);
  // Every later call of `op` returns this result.
  void scriptAlways(Op op, MidiResult result);
  // Every call behaves naturally again.
  void clearScripts() {
    script_.clear();
    always_.clear();
  }
  const std::vector<Call>& calls() const { return calls_; }
  void clearLog() { calls_.clear(); }

  // prepare() says "not yet" until this long after its first call, as a
  // service connecting to a server in the background would.
  void setPrepareMs(int ms) { prepareMs_ = ms; }
  bool prepare() override;

  // The device list.
  void setDevices(std::vector<std::optional<std::string>> devices);
  unsigned deviceCount() override;
  MidiResult deviceName(unsigned deviceId, std::string& name) override;

  // The port.
  MidiResult open(unsigned deviceId) override;
  std::string virtualPortName() const override { return virtualPort_; }
  // Logged as an open of device kVirtualDevice.
  MidiResult openVirtual() override;
  static constexpr unsigned kVirtualDevice = ~0u;
  MidiResult close() override;
  MidiResult reset() override;
  bool isOpen() const { return open_; }
  unsigned openDevice() const { return device_; }
  // The open port's peer leaves (sends fail from now on, as JACK's do),
  // or our own port finds one again; an open or close forgets it.
  void setPeerGone(bool gone) { peerGone_ = gone; }
  bool peerGone() const override { return open_ && peerGone_; }

  // Messages, and how long an opened port takes to carry them.
  MidiResult shortMessage(std::uint32_t packed) override;
  MidiResult prepareHeader(MidiHeader& header) override;
  MidiResult longMessage(MidiHeader& header) override;
  void setSettleMs(int ms) { settleMs_ = ms; }
  // The list name of our own port; empty (the default): none can be made.
  void setVirtualPort(std::string name) { virtualPort_ = std::move(name); }
  int settleMs() const override { return settleMs_; }

 private:
  std::optional<MidiResult> scripted(Op op);
  bool reaches() const { return open_ && !peerGone_; }
  MidiResult log(Op op, unsigned device, std::vector<std::uint8_t> bytes, MidiResult r);

  RecordingOptions options_;
  std::function<std::int64_t()> now_;
  std::map<Op, std::deque<MidiResult>> script_;
  std::map<Op, MidiResult> always_;
  std::vector<Call> calls_;
  SoundingNotes sounding_;
  bool open_ = false;
  bool peerGone_ = false;
  unsigned device_ = 0;
  int settleMs_ = 0;
  int prepareMs_ = 0;
  std::optional<std::int64_t> prepareStartUs_;
  std::string virtualPort_;
};

const char* opName(RecordingOutService::Op op);

}  // namespace gsod
