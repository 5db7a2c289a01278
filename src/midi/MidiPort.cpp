#include "midi/MidiPort.h"

#include <utility>

#include "midi/PortMessages.h"
#include "midi/ShortMessage.h"

namespace gsod {

using Step = SendQueue::StepResult;

MidiPort::MidiPort(MidiOutService& service, SendQueue& queue)
    : service_(service), queue_(queue) {}

unsigned MidiPort::deviceCount() { return service_.deviceCount(); }

DeviceList MidiPort::fillDeviceList() {
  DeviceList list;
  const unsigned count = service_.deviceCount();
  for (unsigned id = 0; id < count && list.ports.size() < kMaxListedDevices; ++id) {
    std::string name;
    if (service_.deviceName(id, name) != MidiResult::NoError) continue;
    list.ports.push_back(PortIndex{static_cast<int>(id)});
    list.names.push_back(std::move(name));
  }
  if (std::string own = service_.virtualPortName(); !own.empty()) {
    list.ports.push_back(PortIndex::ownPort());
    list.names.push_back(std::move(own));
  }
  return list;
}

void MidiPort::openOutput(std::function<void(MidiResult)> onAttempt,
                          std::function<std::string(MidiResult)> failureText) {
  // Messages waiting from before go to the device open before.
  pending_.clear();
  auto attempts = std::make_shared<int>(0);
  ++queuedPortChanges_;
  queue_.enqueue([this, attempts, onAttempt = std::move(onAttempt),
                  failureText = std::move(failureText)]() -> Step {
    // An open replaces the port open before, if any: the module there
    // has not seen the last message.
    liveAtUs_.reset();
    lastExclusiveUs_.reset();
    const MidiResult r = port_.isOwnPort() ? service_.openVirtual()
                                           : service_.open(static_cast<unsigned>(port_.value));
    ++*attempts;
    if (onAttempt) onAttempt(r);
    if (r == MidiResult::NoError) {
      const int settleMs = service_.settleMs();
      liveAtUs_ = queue_.now() + settleMs * SendQueue::kUsPerMs;
      --queuedPortChanges_;
      return Step{settleMs, false, {}};
    }
    if (*attempts < kOpenAttempts) {
      service_.close();
      return Step{pacing_.openRetryMs, true, {}};
    }
    --queuedPortChanges_;
    return Step{0, false, failureText ? failureText(r) : std::string{}};
  });
}

void MidiPort::sendShort(std::uint32_t status, std::uint32_t data1, std::uint32_t data2) {
  const std::uint32_t packed = packShortMessage(status, data1, data2);
  queue_.enqueue([this, packed]() -> Step {
    sendPacked(packed);
    return {};
  });
}

void MidiPort::sendShortNow(std::span<const std::uint8_t> message) {
  const std::uint32_t packed = packShortMessage(message);
  if (sendsNow()) {
    sendPacked(packed);
    return;
  }
  ++queuedNow_;
  queue_.enqueue([this, packed]() -> Step {
    --queuedNow_;
    sendPacked(packed);
    return {};
  });
}

bool MidiPort::sendsNow() const {
  return liveAtUs_ && queue_.now() >= *liveAtUs_ && queuedNow_ == 0 && queuedPortChanges_ == 0;
}

void MidiPort::sendPacked(std::uint32_t packed) {
  const MidiResult r = service_.shortMessage(packed);
  if (sentObserver_) sent(unpackShortMessage(packed), r);
}

void MidiPort::sendExclusive(std::vector<std::uint8_t> message, int waitAfterMs,
                             bool startsOver, const std::string& waitingKey) {
  if (waitingKey.empty()) {
    sendExclusiveIf(std::move(message), waitAfterMs, nullptr, startsOver);
    return;
  }
  ++waiting_[waitingKey];
  // Asked at its turn, when it stops waiting.
  sendExclusiveIf(
      std::move(message), waitAfterMs,
      [this, waitingKey] {
        gone(waitingKey);
        return true;
      },
      startsOver);
}

void MidiPort::gone(const std::string& waitingKey) {
  auto it = waiting_.find(waitingKey);
  if (it != waiting_.end() && --it->second == 0) waiting_.erase(it);
}

void MidiPort::sendExclusiveIf(std::vector<std::uint8_t> message, int waitAfterMs,
                               std::function<bool()> stillWanted, bool startsOver) {
  // A waiting parameter message queued before a reset or type message
  // reaches the module before it and is undone by it: a newer value must
  // queue behind instead of merging into it.
  if (startsOver) pending_.clear();
  queue_.enqueue([this, message = std::move(message), waitAfterMs,
                  stillWanted = std::move(stillWanted)]() -> Step {
    // Asked only once it may go: the answer may start a reply's deadline.
    if (const int holdMs = exclusiveHoldMs(); holdMs > 0) return Step{holdMs, true, {}};
    if (stillWanted && !stillWanted()) return {};
    fixedBytes_ = message;
    fixedHeader_.data = fixedBytes_.data();
    fixedHeader_.length = static_cast<std::uint32_t>(fixedBytes_.size());
    service_.prepareHeader(fixedHeader_);
    sent(fixedBytes_, sendLong(fixedHeader_));
    return Step{waitAfterMs, false, {}};
  });
}

void MidiPort::sendParameterBlock(std::vector<std::uint8_t> block, int waitAfterMs,
                                  const std::string& mergeKey) {
  if (!mergeKey.empty()) {
    auto it = pending_.find(mergeKey);
    if (it != pending_.end()) {
      *it->second = std::move(block);
      return;
    }
  }
  auto payload = std::make_shared<std::vector<std::uint8_t>>(std::move(block));
  if (!mergeKey.empty()) {
    pending_[mergeKey] = payload;
    ++waiting_[mergeKey];
  }
  auto point = [this, payload] {
    parameterHeader_.data = payload->data();
    parameterHeader_.length = static_cast<std::uint32_t>(payload->size());
  };
  queue_.enqueue([this, point]() -> Step {
    point();
    service_.prepareHeader(parameterHeader_);
    return Step{pacing_.beforeParameterMs, false, {}};
  });
  auto result = std::make_shared<MidiResult>(MidiResult::NoError);
  queue_.enqueue([this, point, payload, result, mergeKey, waitAfterMs]() -> Step {
    // Still waiting, the block takes newer values.
    if (const int holdMs = exclusiveHoldMs(); holdMs > 0) return Step{holdMs, true, {}};
    if (!mergeKey.empty()) {
      auto it = pending_.find(mergeKey);
      if (it != pending_.end() && it->second == payload) pending_.erase(it);
      gone(mergeKey);
    }
    point();
    *result = sendLong(parameterHeader_);
    lastResult_ = *result;
    sent(*payload, *result);
    return Step{waitAfterMs, false, {}};
  });
  queue_.enqueue([this, result, batchReported = batchReported_]() -> Step {
    // A peer the service knows gone is for the status line, which says
    // so as soon as the engine hears of it, not for a box.
    if (quiet_ || service_.peerGone()) return {};
    std::string text = reportedSendMessage(*result);
    if (!text.empty() && batchReported) {
      if (*batchReported) text.clear();
      *batchReported = true;
    }
    return Step{0, false, std::move(text)};
  });
}

int MidiPort::exclusiveHoldMs() const {
  if (!lastExclusiveUs_) return 0;
  const std::int64_t leftUs =
      *lastExclusiveUs_ + std::int64_t{pacing_.exclusiveGapMs()} * SendQueue::kUsPerMs - queue_.now();
  if (leftUs <= 0) return 0;
  return static_cast<int>((leftUs + SendQueue::kUsPerMs - 1) / SendQueue::kUsPerMs);
}

MidiResult MidiPort::sendLong(MidiHeader& header) {
  lastExclusiveUs_ = queue_.now();
  return service_.longMessage(header);
}

void MidiPort::sendAsBatch(const std::function<void()>& queueSends) {
  // A batch inside a batch reports with the outer one.
  const std::shared_ptr<bool> outer = batchReported_;
  if (!outer) batchReported_ = std::make_shared<bool>(false);
  queueSends();
  batchReported_ = outer;
}

void MidiPort::sent(std::span<const std::uint8_t> bytes, MidiResult result) {
  if (sentObserver_) sentObserver_(bytes, result);
}

void MidiPort::close() {
  ++queuedPortChanges_;
  queue_.enqueue([this]() -> Step {
    --queuedPortChanges_;
    service_.close();
    liveAtUs_.reset();
    return {};
  });
}

void MidiPort::reset() {
  queue_.enqueue([this]() -> Step {
    service_.reset();
    return {};
  });
}

void MidiPort::wait(int ms) { queue_.enqueueWait(ms); }

void MidiPort::showMessage(std::string text) {
  queue_.enqueue([text = std::move(text)]() -> Step { return Step{0, false, text}; });
}

void MidiPort::run(std::function<void()> action, int waitMs) {
  queue_.enqueue([action = std::move(action), waitMs]() -> Step {
    action();
    return Step{waitMs, false, {}};
  });
}

}  // namespace gsod
