#include "editor/WireMonitor.h"

#include <utility>

#include "midi/PortMessages.h"
#include "midi/SendQueue.h"
#include "text/Translated.h"

namespace gsod {

namespace {

std::string dropText(const InputMessage& message) {
  return withArgs(translated("WireMonitor", "Dropped, %1: %2 bytes"),
                  {WireMonitor::dropReasonText(message.reason), std::to_string(message.droppedSize)});
}

}  // namespace

WireMonitor::WireMonitor(NowFn nowUs, const EffectCatalog& catalog)
    : now_(std::move(nowUs)), startUs_(now_()), describer_(catalog), incomingDescriber_(catalog) {}

void WireMonitor::recordIncoming(const InputMessage& message, const EffectType& shownType,
                                 const std::string& remark) {
  incomingDescriber_.assumeType(shownType);
  std::string meaning = message.kind == InputMessage::Kind::Dropped
                            ? dropText(message)
                            : incomingDescriber_.describe(message.bytes);
  if (!remark.empty()) (meaning += "; ") += remark;
  const std::int64_t timeMs = (now_() - startUs_) / SendQueue::kUsPerMs;
  log_.appendIncoming(timeMs, message.bytes, std::move(meaning));
  if (onAppended) onAppended();
}

void WireMonitor::record(std::span<const std::uint8_t> bytes, MidiResult result) {
  std::string meaning = describer_.describe(bytes);
  const std::int64_t timeMs = (now_() - startUs_) / SendQueue::kUsPerMs;
  log_.append(timeMs, bytes, std::move(meaning), failureText(result));
  if (onAppended) onAppended();
}

std::string WireMonitor::dropReasonText(InputMessage::DropReason reason) {
  using Reason = InputMessage::DropReason;
  const char* why = nullptr;
  switch (reason) {
    case Reason::StrayData: why = QT_TRANSLATE_NOOP("WireMonitor", "data bytes with no status"); break;
    case Reason::Incomplete: why = QT_TRANSLATE_NOOP("WireMonitor", "message cut short"); break;
    case Reason::UnterminatedSysEx:
      why = QT_TRANSLATE_NOOP("WireMonitor", "exclusive message cut short");
      break;
    case Reason::SysExTooLong:
      why = QT_TRANSLATE_NOOP("WireMonitor", "exclusive message over 4 KB");
      break;
    case Reason::StrayEnd: why = QT_TRANSLATE_NOOP("WireMonitor", "F7 with no exclusive message"); break;
    case Reason::Lost: why = QT_TRANSLATE_NOOP("WireMonitor", "input too fast, bytes lost"); break;
    case Reason::ThruBehind:
      why = QT_TRANSLATE_NOOP("WireMonitor", "thru behind the pacing, exclusive messages");
      break;
    case Reason::None: why = QT_TRANSLATE_NOOP("WireMonitor", "not a message"); break;
  }
  return translated("WireMonitor", why);
}

std::string WireMonitor::failureText(MidiResult result) {
  if (result == MidiResult::NoError) return {};
  std::string text = reportedSendMessage(result);
  if (!text.empty()) return text;
  // Results the user never sees in a box get their code.
  return withArgs(translated("WireMonitor", "error code %1"), {std::to_string(code(result))});
}

}  // namespace gsod
