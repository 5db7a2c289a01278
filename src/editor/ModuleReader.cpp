#include "editor/ModuleReader.h"

#include <utility>

#include "gs/GsMessages.h"
#include "gs/GsPart.h"
#include "monitor/MessageDescriber.h"

namespace gsod {

namespace {

constexpr std::uint32_t kTypeSize = 2;
constexpr std::uint32_t kValueSize = 1;
constexpr int kTypeByteBits = 8;
constexpr int kAssignOn = 1;

// The part of a DT1's data that falls on `size` bytes from `address`;
// nothing unless the data covers them all.
std::optional<std::span<const std::uint8_t>> dataAt(const GsSysEx::Parsed& dt1, GsAddress address,
                                                    std::uint32_t size) {
  const std::uint32_t first = dt1.address.value();
  if (address.value() < first || address.value() + size > first + dt1.body.size()) return std::nullopt;
  return dt1.body.subspan(address.value() - first, size);
}

using Result = ModuleReader::Result;

Result ended(Result::Kind kind) {
  Result r;
  r.kind = kind;
  return r;
}

Result endedAt(Result::Kind kind, GsAddress address) {
  Result r = ended(kind);
  r.address = address;
  return r;
}

}  // namespace

std::string ModuleReader::Result::where() const {
  switch (kind) {
    case Kind::Failed:
    case Kind::BadReply: return hexText(address.bytes());
    case Kind::UnknownType: return effectTypeText(type);
    case Kind::Done:
    case Kind::Cancelled: break;
  }
  return {};
}

ModuleReader::ModuleReader(MidiPort& port, SendQueue& queue, const EffectCatalog& catalog,
                           DeviceIdFn deviceId)
    : port_(port), queue_(queue), catalog_(catalog), deviceId_(std::move(deviceId)) {}

ModuleReader::Progress ModuleReader::progress() const {
  return Progress{.answered = static_cast<int>(current_), .total = static_cast<int>(requests_.size())};
}

bool ModuleReader::start() {
  if (busy_) return false;
  busy_ = true;
  ++generation_;
  device_ = deviceId_();
  unanswered_.reset();
  type_ = nullptr;
  sound_ = EffectSound{};
  // The type's settings go in after the type once it is known.
  requests_ = {Request{GsMessages::kEffectTypeAddress, kTypeSize}};
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n)
    requests_.push_back(Request{GsPart(n).effectAssignAddress(), kValueSize});
  current_ = 0;
  progressed();
  sendCurrent();
  return true;
}

void ModuleReader::sendCurrent() {
  const Request& r = requests_[current_];
  sent_ = false;
  answer_.clear();
  const std::uint64_t generation = generation_;
  port_.sendExclusiveIf(GsSysEx::rq1(device_, r.address, r.size), port_.pacing().afterFixedMs,
                        [this, generation] { return goingOut(generation); });
  queue_.enqueue([this, generation] { return awaitReply(generation); });
}

bool ModuleReader::goingOut(std::uint64_t generation) {
  if (generation != generation_) return false;
  sent_ = true;
  deadlineUs_ = queue_.now() + std::int64_t{kReplyTimeoutMs} * SendQueue::kUsPerMs;
  return true;
}

bool ModuleReader::offerReply(const GsSysEx::Parsed& message) {
  if (message.kind != GsSysEx::Parsed::Kind::Dt1 || message.deviceByte != device_.byte()) return false;
  if (unanswered_ && dataAt(message, unanswered_->address, unanswered_->size)) {
    unanswered_.reset();
    return true;
  }
  if (!busy_ || !sent_) return false;
  const Request& r = requests_[current_];
  const auto data = dataAt(message, r.address, r.size);
  if (!data) return false;
  // A second reply, or one past the deadline, is the module's but changes nothing.
  if (answer_.empty() && queue_.now() <= deadlineUs_) {
    answer_.assign(data->begin(), data->end());
    // Before the request's own pacing wait is over the wait step has not
    // run yet; it finds the answer when it does.
    if (awaiting_) queue_.wake();
  }
  return true;
}

SendQueue::StepResult ModuleReader::awaitReply(std::uint64_t generation) {
  if (generation != generation_) return {};
  awaiting_ = false;
  const Request r = requests_[current_];
  if (answer_.empty()) {
    const std::int64_t leftUs = deadlineUs_ - queue_.now();
    if (leftUs > 0) {
      awaiting_ = true;
      // Rounded up: a wait cut short would give up before the deadline.
      return {static_cast<int>((leftUs + SendQueue::kUsPerMs - 1) / SendQueue::kUsPerMs), true, {}};
    }
    unanswered_ = r;
    finish(endedAt(Result::Kind::Failed, r.address));
    return {};
  }
  if (const std::optional<Result> end = take(r)) {
    finish(*end);
    return {};
  }
  ++current_;
  progressed();
  if (current_ < requests_.size()) {
    sendCurrent();
    return {};
  }
  Result done = ended(Result::Kind::Done);
  done.sound = sound_;
  finish(done);
  return {};
}

std::optional<ModuleReader::Result> ModuleReader::take(const Request& request) {
  const GsAddress at = request.address;
  if (at == GsMessages::kEffectTypeAddress) {
    const auto code = static_cast<std::uint16_t>((answer_[0] << kTypeByteBits) | answer_[1]);
    type_ = catalog_.find(code);
    if (!type_) {
      Result unknown = ended(Result::Kind::UnknownType);
      unknown.type = code;
      return unknown;
    }
    sound_ = EffectSound::initial(*type_, catalog_);
    std::vector<Request> settings;
    for (std::uint8_t offset : catalog_.offsets(*type_))
      settings.push_back(Request{GsMessages::kEffectBlock.plus(offset), kValueSize});
    requests_.insert(requests_.begin() + 1, settings.begin(), settings.end());
    return std::nullopt;
  }
  const int value = answer_[0];
  if (GsMessages::isInEffectBlock(at)) {
    const std::uint8_t offset = GsMessages::effectOffset(at);
    const EffectSetting* setting = catalog_.param(*type_, offset);
    if (setting->clamp(value) != value) return endedAt(Result::Kind::BadReply, at);
    sound_.setValue(offset, value);
    return std::nullopt;
  }
  if (value > kAssignOn) return endedAt(Result::Kind::BadReply, at);
  sound_.setAssigned(GsPart::fromBlock(at.mid()), value == kAssignOn);
  return std::nullopt;
}

void ModuleReader::cancel() {
  if (!busy_) return;
  if (sent_ && answer_.empty()) unanswered_ = requests_[current_];
  const bool waitingForReply = awaiting_;
  finish(ended(Result::Kind::Cancelled));
  // The wait step of the ended read then goes at once; a pacing wait stays.
  if (waitingForReply) queue_.wake();
}

void ModuleReader::finish(const Result& result) {
  busy_ = false;
  awaiting_ = false;
  ++generation_;
  if (onFinished) onFinished(result);
}

void ModuleReader::progressed() {
  if (onProgress) onProgress();
}

}  // namespace gsod
