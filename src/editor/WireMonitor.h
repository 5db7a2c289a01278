#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "midi/InputMessage.h"
#include "midi/MidiResult.h"
#include "monitor/MessageDescriber.h"
#include "monitor/MonitorLog.h"

namespace gsod {

// Turns what the port hands to the service into monitor lines: the time
// since the monitor started, the bytes, their meaning and, for a failed
// send, the text the user knows the failure by ("error3").
class WireMonitor {
 public:
  using NowFn = std::function<std::int64_t()>;  // microseconds
  WireMonitor(NowFn nowUs, const EffectCatalog& catalog);

  void record(std::span<const std::uint8_t> bytes, MidiResult result);
  // What came in at the input, or what of it was dropped and why. Effect
  // settings are named by the type the input last set, else by
  // `shownType`; `remark` follows the meaning.
  void recordIncoming(const InputMessage& message, const EffectType& shownType,
                      const std::string& remark = {});

  MonitorLog& log() { return log_; }
  const MonitorLog& log() const { return log_; }
  // Runs after each line added, so a view can schedule its next refresh.
  std::function<void()> onAppended;

  static std::string failureText(MidiResult result);
  // Why input was dropped, as the monitor and the status line word it.
  static std::string dropReasonText(InputMessage::DropReason reason);

 private:
  NowFn now_;
  std::int64_t startUs_;
  // Sees every message, paused or not: a program change is named from the
  // bank and map sent before it.
  MessageDescriber describer_;
  // The input is another stream, with banks and maps of its own.
  MessageDescriber incomingDescriber_;
  MonitorLog log_;
};

}  // namespace gsod
