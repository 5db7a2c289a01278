#pragma once
#include "editor/EditCommand.h"
#include "effect/EffectSound.h"

namespace gsod {

// The module told us what it holds (a read-back, or effect messages that
// came in at the input): the window takes it without sending it back.
// Undo sends the module back to what the window showed before, and redo
// sends what was received, like any other step. Commands of one burst of
// incoming messages merge into one step.
class ReceivedSoundCommand : public EditCommand {
 public:
  // burst: the number of the burst this belongs to, 0 for none.
  ReceivedSoundCommand(const EffectSound& before, const EffectSound& after, int burst)
      : before_(before), after_(after), burst_(burst) {}

  void redo(EditTarget& target) override {
    if (received_) {
      target.takeSound(after_);
      received_ = false;
    } else {
      target.putSound(after_);
    }
  }
  void undo(EditTarget& target) override { target.putSound(before_); }

  bool mergeWith(const EditCommand& next) override {
    const auto* received = dynamic_cast<const ReceivedSoundCommand*>(&next);
    if (!received || burst_ == 0 || received->burst_ != burst_) return false;
    after_ = received->after_;
    return true;
  }
  bool changesNothing() const override { return before_ == after_; }

 private:
  EffectSound before_;
  EffectSound after_;
  int burst_;
  bool received_ = true;  // the module has `after_` already
};

}  // namespace gsod
