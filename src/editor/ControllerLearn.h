#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "midi/ControllerBinding.h"
#include "effect/EffectCatalog.h"
#include "midi/InputMessage.h"
#include "midi/SendQueue.h"

namespace gsod {

// MIDI learn: a knob on a keyboard or controller (a control change at the
// program's input) drives the slider it was taught. No GUI library: the
// owner offers each input message and acts on the answer.
//
// Operations:
//   startLearning(type, offset)  the next control change binds to this
//                                slider; cancelLearning() stops waiting,
//                                and so does kLearnTimeoutMs without one
//                                (expire() or the next offer notices).
//   offer(message, type)         what an input message means while `type`
//                                is shown: Ignored (not a control change, a
//                                channel mode message, unbound, or bound to
//                                another type's slider), Learned (the waiting
//                                slider took it) or Drive (a bound slider of
//                                the shown type and its new value).
//   forget(type, offset)         the slider's binding goes.
//   bindingFor(type, offset)     the slider's controller, if any.
//   bindings() / setBindings()   all of them, for the settings.
// A controller drives one slider and a slider has one controller: learning
// again takes the controller from its old slider and the slider from its
// old controller.
//
// Undo: the Drive answers of a burst (changes for one slider less than
// kInputBurstGapUs apart) carry one gesture number, so their parameter edits
// merge into one step; a burst takes a fresh number from `newGesture`
// (EditHistory::newGestureNumber), so the user's own drags stay apart.
class ControllerLearn {
 public:
  // A learn nobody answers (the knob is on another channel, the cable is
  // out) must not take a knob turned much later by surprise.
  static constexpr std::int64_t kLearnTimeoutMs = 30'000;

  struct Ignored {
    bool operator==(const Ignored&) const = default;
  };
  struct Learned {
    ControllerBinding binding;
    bool operator==(const Learned&) const = default;
  };
  struct Drive {
    std::uint8_t offset = 0;
    // Within the setting's range.
    int value = 0;
    // The same for every change of one burst, never 0.
    int gesture = 0;
    bool operator==(const Drive&) const = default;
  };
  using Answer = std::variant<Ignored, Learned, Drive>;

  ControllerLearn(SendQueue::NowFn nowUs, std::function<int()> newGesture,
                  const EffectCatalog& catalog = EffectCatalog::builtIn());

  // Ignored for a slider the catalog does not have.
  void startLearning(std::uint16_t type, std::uint8_t offset);
  void cancelLearning() { learning_.reset(); }
  // The slider waiting for its controller.
  const std::optional<LearnedSlider>& learning() const { return learning_; }
  // Until the wait runs out, 0 once it has (or when none waits).
  std::int64_t learningLeftMs() const;
  // Stops a wait that has run out; true when it did so now.
  bool expire();

  Answer offer(const InputMessage& message, std::uint16_t currentType);

  void forget(std::uint16_t type, std::uint8_t offset);
  std::optional<LearnedController> bindingFor(std::uint16_t type, std::uint8_t offset) const;
  // Ordered by slider (type, then offset).
  std::vector<ControllerBinding> bindings() const;
  // Replaces every binding, in order as if learnt one after the other;
  // those naming a slider the catalog lacks, a mode message or a channel
  // past 16 are dropped.
  void setBindings(const std::vector<ControllerBinding>& bindings);

  // A controller value 0..127 in the setting's range, rounded to the
  // nearest: 0 gives the minimum and 127 the maximum.
  static int toRange(std::uint8_t controllerValue, const EffectSetting& setting);

 private:
  struct Burst {
    LearnedSlider slider;
    int gesture = 0;
    std::int64_t lastUs = 0;
  };

  const EffectSetting* setting(LearnedSlider slider) const;
  void bind(const ControllerBinding& binding);
  int gestureFor(LearnedSlider slider);

  SendQueue::NowFn now_;
  std::function<int()> newGesture_;
  const EffectCatalog& catalog_;
  std::optional<LearnedSlider> learning_;
  std::int64_t learningSinceUs_ = 0;
  std::map<LearnedController, LearnedSlider> bindings_;
  std::optional<Burst> burst_;
};

}  // namespace gsod
