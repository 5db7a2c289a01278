#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// The whole effect replaced at once (a file opened, text pasted, another
// type chosen). Each way sends only what differs, the effect type first
// when it changes: the module holds the sound before.
class SoundReplaceCommand : public EditCommand {
 public:
  SoundReplaceCommand(const EffectSound& before, const EffectSound& after)
      : before_(before), after_(after) {}

  void redo(EditTarget& target) override { target.putSound(after_); }
  void undo(EditTarget& target) override { target.putSound(before_); }

 private:
  EffectSound before_;
  EffectSound after_;
};

}  // namespace gsod
