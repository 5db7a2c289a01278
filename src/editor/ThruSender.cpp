#include "editor/ThruSender.h"

#include "gs/GsMessages.h"
#include "midi/MidiPort.h"

namespace gsod {

bool ThruSender::send(const ThruOutput& out) {
  for (const std::vector<std::uint8_t>& message : out.immediate) port_.sendShortNow(message);
  bool passed = true;
  for (const std::vector<std::uint8_t>& message : out.paced) passed = sendExclusive(message) && passed;
  return passed;
}

bool ThruSender::sendExclusive(const std::vector<std::uint8_t>& message) {
  if (waiting_ >= kMaxWaiting) {
    if (drops_.messages == 0 && onDropping) onDropping();
    ++drops_.messages;
    drops_.bytes += message.size();
    return false;
  }
  ++waiting_;
  const PacingProfile& pacing = port_.pacing();
  const bool reset = GsMessages::isGsReset(message);
  // Whatever it changes on the module, an edit made after it must reach
  // the module after it, not merge into a message queued before. Counted
  // out as it goes.
  port_.sendExclusiveIf(message, reset ? pacing.afterResetMs : pacing.afterFixedMs,
                        [this] {
                          left();
                          return true;
                        },
                        true);
  return true;
}

void ThruSender::left() {
  --waiting_;
  if (waiting_ > 0 || drops_.messages == 0) return;
  const Drops ended = drops_;
  drops_ = {};
  if (onDropped) onDropped(ended);
}

}  // namespace gsod
