#include "editor/WireMonitor.h"

#include <utility>

#include "midi/PortMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {
constexpr std::int64_t kUsPerMs = 1000;
}  // namespace

WireMonitor::WireMonitor(NowFn nowUs, const EffectCatalog& catalog)
    : now_(std::move(nowUs)), startUs_(now_()), describer_(catalog) {}

void WireMonitor::record(std::span<const std::uint8_t> bytes, MidiResult result) {
  std::string meaning = describer_.describe(bytes);
  const std::int64_t timeMs = (now_() - startUs_) / kUsPerMs;
  log_.append(timeMs, bytes, std::move(meaning), failureText(result));
  if (onAppended) onAppended();
}

std::string WireMonitor::failureText(MidiResult result) {
  if (result == MidiResult::NoError) return {};
  std::string text = reportedSendMessage(result);
  if (!text.empty()) return text;
  // Results the user never sees in a box get their code.
  return withArgs(translated("WireMonitor", "error code %1"), {std::to_string(code(result))});
}

}  // namespace gsod
