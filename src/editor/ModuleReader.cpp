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
constexpr GsAddress kTypeLowAddress = GsMessages::kEffectTypeAddress.plus(1);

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
  startUs_ = queue_.now();
  owed_.clear();
  answers_.clear();
  type_ = nullptr;
  blockAsked_ = false;
  requests_ = {Request{GsMessages::kEffectBlock, GsMessages::kEffectBlockSize, true}};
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
  const std::uint64_t generation = generation_;
  port_.sendExclusiveIf(GsSysEx::rq1(device_, r.address, r.size), port_.pacing().afterFixedMs,
                        [this, generation] { return goingOut(generation); });
  queue_.enqueue([this, generation] { return awaitReply(generation); });
}

bool ModuleReader::goingOut(std::uint64_t generation) {
  if (generation != generation_) return false;
  sent_ = true;
  if (requests_[current_].tryOnly) blockAsked_ = true;
  deadlineUs_ = queue_.now() + std::int64_t{kReplyTimeoutMs} * SendQueue::kUsPerMs;
  return true;
}

bool ModuleReader::offerReply(const GsSysEx::Parsed& message) {
  if (message.kind != GsSysEx::Parsed::Kind::Dt1 || message.deviceByte != device_.byte()) return false;
  if (!owed_.empty()) {
    bool late = false;
    for (auto at = owed_.begin(); at != owed_.end();) {
      if (GsSysEx::dataWithin(message, *at, kValueSize).bytes.empty()) {
        ++at;
        continue;
      }
      at = owed_.erase(at);
      late = true;
    }
    if (late) return true;
  }
  if (!busy_) return false;
  bool taken = blockAsked_ && store(message, GsMessages::kEffectBlock, GsMessages::kEffectBlockSize);
  const Request& r = requests_[current_];
  if (sent_) taken = store(message, r.address, r.size) || taken;
  // Before the request's own pacing wait is over the wait step has not
  // run yet; it finds the answer when it does.
  if (taken && awaiting_ && answered(r)) queue_.wake();
  return taken;
}

bool ModuleReader::store(const GsSysEx::Parsed& message, GsAddress address, std::uint32_t size) {
  const GsSysEx::DataRun run = GsSysEx::dataWithin(message, address, size);
  for (std::size_t i = 0; i < run.bytes.size(); ++i)
    answers_[run.address.plus(static_cast<std::uint32_t>(i))] = run.bytes[i];
  return !run.bytes.empty();
}

bool ModuleReader::has(GsAddress address, std::uint32_t size) const {
  for (std::uint32_t i = 0; i < size; ++i)
    if (!answers_.contains(address.plus(i))) return false;
  return true;
}

std::optional<std::uint16_t> ModuleReader::typeAnswered() const {
  if (!has(GsMessages::kEffectTypeAddress, kTypeSize)) return std::nullopt;
  return static_cast<std::uint16_t>((answers_.at(GsMessages::kEffectTypeAddress) << kTypeByteBits) |
                                    answers_.at(kTypeLowAddress));
}

bool ModuleReader::answered(const Request& request) const {
  if (!request.tryOnly) return has(request.address, request.size);
  // The block: the type, and once it is known, every setting it has.
  const std::optional<std::uint16_t> code = typeAnswered();
  if (!code) return false;
  const EffectType* type = catalog_.find(*code);
  if (!type) return true;
  for (std::uint8_t offset : catalog_.offsets(*type))
    if (!answers_.contains(GsMessages::kEffectBlock.plus(offset))) return false;
  return true;
}

SendQueue::StepResult ModuleReader::awaitReply(std::uint64_t generation) {
  if (generation != generation_) return {};
  awaiting_ = false;
  const Request r = requests_[current_];
  if (!answered(r)) {
    const std::int64_t leftUs = deadlineUs_ - queue_.now();
    if (leftUs > 0) {
      awaiting_ = true;
      // Rounded up: a wait cut short would give up before the deadline.
      return {static_cast<int>((leftUs + SendQueue::kUsPerMs - 1) / SendQueue::kUsPerMs), true, {}};
    }
    if (!r.tryOnly) {
      owe(r);
      finish(endedAt(Result::Kind::Failed, r.address));
      return {};
    }
  }
  moveOn();
  return {};
}

void ModuleReader::moveOn() {
  for (;;) {
    if (std::optional<Result> end = settle(requests_[current_])) {
      finish(*end);
      return;
    }
    ++current_;
    progressed();
    if (current_ == requests_.size()) {
      finish(done());
      return;
    }
    // A byte that came with an earlier answer is not asked for again.
    if (!answered(requests_[current_])) {
      sendCurrent();
      return;
    }
  }
}

std::optional<ModuleReader::Result> ModuleReader::settle(const Request& request) {
  if (!GsMessages::isInEffectBlock(request.address)) {
    if (answers_.at(request.address) > kAssignOn) return endedAt(Result::Kind::BadReply, request.address);
    return std::nullopt;
  }
  if (!type_) {
    const std::optional<std::uint16_t> code = typeAnswered();
    if (!code) {
      requests_.insert(requests_.begin() + static_cast<std::ptrdiff_t>(current_) + 1,
                       Request{GsMessages::kEffectTypeAddress, kTypeSize});
      return std::nullopt;
    }
    type_ = catalog_.find(*code);
    if (!type_) {
      Result unknown = ended(Result::Kind::UnknownType);
      unknown.type = *code;
      return unknown;
    }
    askForMissingSettings();
  }
  if (const std::optional<GsAddress> bad = firstOutOfRange()) return endedAt(Result::Kind::BadReply, *bad);
  return std::nullopt;
}

void ModuleReader::askForMissingSettings() {
  std::vector<Request> missing;
  for (std::uint8_t offset : catalog_.offsets(*type_)) {
    const GsAddress at = GsMessages::kEffectBlock.plus(offset);
    if (!answers_.contains(at)) missing.push_back(Request{at, kValueSize});
  }
  requests_.insert(requests_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, missing.begin(), missing.end());
}

std::optional<GsAddress> ModuleReader::firstOutOfRange() const {
  for (std::uint8_t offset : catalog_.offsets(*type_)) {
    const auto answer = answers_.find(GsMessages::kEffectBlock.plus(offset));
    if (answer == answers_.end()) continue;
    const int value = answer->second;
    if (catalog_.param(*type_, offset)->clamp(value) != value) return answer->first;
  }
  return std::nullopt;
}

ModuleReader::Result ModuleReader::done() const {
  // A late answer may have replaced a value checked before.
  if (const std::optional<GsAddress> bad = firstOutOfRange()) return endedAt(Result::Kind::BadReply, *bad);
  Result r = ended(Result::Kind::Done);
  r.sound = EffectSound::initial(*type_, catalog_);
  const std::vector<std::uint8_t> offsets = catalog_.offsets(*type_);
  for (std::uint8_t offset : offsets) r.sound.setValue(offset, answers_.at(GsMessages::kEffectBlock.plus(offset)));
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n)
    r.sound.setAssigned(GsPart(n), answers_.at(GsPart(n).effectAssignAddress()) == kAssignOn);
  r.settings = 1 + static_cast<int>(offsets.size()) + GsPart::kCount;
  return r;
}

void ModuleReader::owe(const Request& request) {
  for (std::uint32_t i = 0; i < request.size; ++i)
    if (!answers_.contains(request.address.plus(i))) owed_.insert(request.address.plus(i));
}

void ModuleReader::cancel() {
  if (!busy_) return;
  if (sent_) owe(requests_[current_]);
  const bool waitingForReply = awaiting_;
  finish(ended(Result::Kind::Cancelled));
  // The wait step of the ended read then goes at once; a pacing wait stays.
  if (waitingForReply) queue_.wake();
}

void ModuleReader::finish(Result result) {
  busy_ = false;
  awaiting_ = false;
  ++generation_;
  result.elapsedUs = queue_.now() - startUs_;
  if (onFinished) onFinished(result);
}

void ModuleReader::progressed() {
  if (onProgress) onProgress();
}

}  // namespace gsod
