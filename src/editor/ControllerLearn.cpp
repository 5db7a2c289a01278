#include "editor/ControllerLearn.h"

#include <algorithm>
#include <utility>

#include "editor/InputBurst.h"
#include "midi/ChannelMessages.h"

namespace gsod {

namespace {

constexpr std::uint8_t kKindMask = 0xF0;
constexpr std::uint8_t kChannelMask = 0x0F;
constexpr std::size_t kControlChangeSize = 3;
constexpr int kMaxControllerValue = 127;

struct ControlChange {
  LearnedController controller;
  std::uint8_t value = 0;
};

std::optional<ControlChange> controlChange(const InputMessage& message) {
  const std::vector<std::uint8_t>& m = message.bytes;
  if (message.kind != InputMessage::Kind::Channel || m.size() != kControlChangeSize ||
      (m[0] & kKindMask) != ChannelMessages::kControlChange ||
      m[1] >= LearnedController::kFirstModeMessage)
    return std::nullopt;
  return ControlChange{{static_cast<std::uint8_t>(m[0] & kChannelMask), m[1]}, m[2]};
}

}  // namespace

ControllerLearn::ControllerLearn(SendQueue::NowFn nowUs, std::function<int()> newGesture,
                                 const EffectCatalog& catalog)
    : now_(std::move(nowUs)), newGesture_(std::move(newGesture)), catalog_(catalog) {}

const EffectSetting* ControllerLearn::setting(LearnedSlider slider) const {
  const EffectType* type = catalog_.find(slider.type);
  return type ? catalog_.param(*type, slider.offset) : nullptr;
}

void ControllerLearn::startLearning(std::uint16_t type, std::uint8_t offset) {
  const LearnedSlider slider{type, offset};
  if (!setting(slider)) return;
  learning_ = slider;
  learningSinceUs_ = now_();
}

std::int64_t ControllerLearn::learningLeftMs() const {
  if (!learning_) return 0;
  const std::int64_t waitedMs = (now_() - learningSinceUs_) / SendQueue::kUsPerMs;
  return std::max<std::int64_t>(kLearnTimeoutMs - waitedMs, 0);
}

bool ControllerLearn::expire() {
  if (!learning_ || learningLeftMs() > 0) return false;
  learning_.reset();
  return true;
}

void ControllerLearn::bind(const ControllerBinding& binding) {
  std::erase_if(bindings_, [&](const auto& entry) { return entry.second == binding.slider; });
  bindings_[binding.controller] = binding.slider;
}

int ControllerLearn::gestureFor(LearnedSlider slider) {
  const std::int64_t now = now_();
  if (!burst_ || burst_->slider != slider || !continuesBurst(burst_->lastUs, now))
    burst_ = Burst{slider, newGesture_(), now};
  burst_->lastUs = now;
  return burst_->gesture;
}

ControllerLearn::Answer ControllerLearn::offer(const InputMessage& message,
                                               std::uint16_t currentType) {
  const std::optional<ControlChange> change = controlChange(message);
  if (!change) return Ignored{};
  expire();
  if (learning_) {
    const ControllerBinding binding{*learning_, change->controller};
    learning_.reset();
    bind(binding);
    return Learned{binding};
  }
  const auto bound = bindings_.find(change->controller);
  if (bound == bindings_.end() || bound->second.type != currentType) return Ignored{};
  const EffectSetting* target = setting(bound->second);
  if (!target) return Ignored{};
  return Drive{bound->second.offset, toRange(change->value, *target), gestureFor(bound->second)};
}

void ControllerLearn::forget(std::uint16_t type, std::uint8_t offset) {
  const LearnedSlider slider{type, offset};
  std::erase_if(bindings_, [&](const auto& entry) { return entry.second == slider; });
}

std::optional<LearnedController> ControllerLearn::bindingFor(std::uint16_t type,
                                                             std::uint8_t offset) const {
  const LearnedSlider slider{type, offset};
  for (const auto& [controller, bound] : bindings_)
    if (bound == slider) return controller;
  return std::nullopt;
}

std::vector<ControllerBinding> ControllerLearn::bindings() const {
  std::vector<ControllerBinding> all;
  for (const auto& [controller, slider] : bindings_) all.push_back({slider, controller});
  std::sort(all.begin(), all.end(), [](const ControllerBinding& a, const ControllerBinding& b) {
    return a.slider < b.slider;
  });
  return all;
}

void ControllerLearn::setBindings(const std::vector<ControllerBinding>& bindings) {
  bindings_.clear();
  for (const ControllerBinding& b : bindings)
    if (setting(b.slider) && b.controller.channel < LearnedController::kChannels &&
        b.controller.controller < LearnedController::kFirstModeMessage)
      bind(b);
}

int ControllerLearn::toRange(std::uint8_t controllerValue, const EffectSetting& setting) {
  // Rounded to the nearest without floating point; no value falls halfway,
  // as 127 is prime.
  const int span = setting.max - setting.min;
  const int value = std::min<int>(controllerValue, kMaxControllerValue);
  return setting.min + (2 * value * span + kMaxControllerValue) / (2 * kMaxControllerValue);
}

}  // namespace gsod
