#include "midi/MidiPort.h"

#include <utility>

#include "midi/PortMessages.h"
#include "midi/ShortMessage.h"

namespace gsod {

using Step = SendQueue::StepResult;

MidiPort::MidiPort(MidiOutService& service, SendQueue& queue, PortState& state)
    : service_(service), queue_(queue), state_(state) {}

unsigned MidiPort::deviceCount() { return service_.deviceCount(); }

std::vector<std::string> MidiPort::FillDeviceList() {
  std::vector<std::string> names;
  const unsigned count = service_.deviceCount();
  std::size_t next = 0;
  for (unsigned id = 0; id < count; ++id) {
    std::string name;
    if (service_.deviceName(id, name) != MidiResult::NoError) continue;
    // The table has 129 positions; further devices get no entry.
    if (next >= state_.DeviceIds.size()) break;
    state_.DeviceIds[next++] = static_cast<int>(id);
    names.push_back(std::move(name));
  }
  return names;
}

void MidiPort::OpenMidiOut(std::function<void(MidiResult)> onAttempt,
                           std::function<std::string(MidiResult)> failureText) {
  auto attempts = std::make_shared<int>(0);
  queue_.enqueue([this, attempts, onAttempt = std::move(onAttempt),
                  failureText = std::move(failureText)]() -> Step {
    const MidiResult r = service_.open(static_cast<unsigned>(state_.DeviceId));
    ++*attempts;
    if (onAttempt) onAttempt(r);
    if (r == MidiResult::NoError) return Step{service_.settleMs(), false, {}};
    if (*attempts < kOpenAttempts) {
      service_.close();
      return Step{kOpenRetryMs, true, {}};
    }
    return Step{0, false, failureText ? failureText(r) : std::string{}};
  });
}

void MidiPort::SendShortMessage(std::uint32_t status, std::uint32_t data1, std::uint32_t data2) {
  const std::uint32_t packed = packShortMessage(status, data1, data2);
  queue_.enqueue([this, packed]() -> Step {
    service_.shortMessage(packed);
    return {};
  });
}

void MidiPort::SendFixedMessage(GsFixed entry, int waitMs) {
  queue_.enqueue([this, entry, waitMs]() -> Step {
    const GsMessage m = gsFixedMessage(entry);
    state_.SysExHeader.lpData = m.bytes;
    state_.SysExHeader.dwBufferLength = m.length;
    service_.prepareHeader(state_.SysExHeader);
    service_.longMessage(state_.SysExHeader);
    return Step{waitMs, false, {}};
  });
}

void MidiPort::SendCheckedBlock(std::vector<std::uint8_t> block, int waitAfterMs,
                                const std::string& mergeKey) {
  if (!mergeKey.empty()) {
    auto it = pending_.find(mergeKey);
    if (it != pending_.end()) {
      *it->second = std::move(block);
      return;
    }
  }
  auto payload = std::make_shared<std::vector<std::uint8_t>>(std::move(block));
  if (!mergeKey.empty()) pending_[mergeKey] = payload;
  auto point = [this, payload] {
    state_.ParamHeader.lpData = payload->data();
    state_.ParamHeader.dwBufferLength = static_cast<std::uint32_t>(payload->size());
  };
  queue_.enqueue([this, point]() -> Step {
    point();
    service_.prepareHeader(state_.ParamHeader);
    return Step{kCheckedBlockDelayMs, false, {}};
  });
  auto result = std::make_shared<MidiResult>(MidiResult::NoError);
  queue_.enqueue([this, point, payload, result, mergeKey, waitAfterMs]() -> Step {
    if (!mergeKey.empty()) {
      auto it = pending_.find(mergeKey);
      if (it != pending_.end() && it->second == payload) pending_.erase(it);
    }
    point();
    *result = service_.longMessage(state_.ParamHeader);
    state_.LastMidiResult = code(*result);
    return Step{waitAfterMs, false, {}};
  });
  queue_.enqueue([result]() -> Step { return Step{0, false, reportedSendMessage(*result)}; });
}

void MidiPort::Close() {
  queue_.enqueue([this]() -> Step {
    service_.close();
    return {};
  });
}

void MidiPort::Reset() {
  queue_.enqueue([this]() -> Step {
    service_.reset();
    return {};
  });
}

void MidiPort::Wait(int ms) { queue_.enqueueWait(ms); }

void MidiPort::ShowMessage(std::string text) {
  queue_.enqueue([text = std::move(text)]() -> Step { return Step{0, false, text}; });
}

void MidiPort::Run(std::function<void()> action, int waitMs) {
  queue_.enqueue([action = std::move(action), waitMs]() -> Step {
    action();
    return Step{waitMs, false, {}};
  });
}

}  // namespace gsod
