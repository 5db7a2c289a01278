#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// The whole effect replaced at once (a file opened, text pasted, another
// type chosen). The
// first redo sends the effect type when the source held one; undo and
// later redos send only what differs, as the module already has the type.
class SoundReplaceCommand : public EditCommand {
 public:
  SoundReplaceCommand(const EffectSound& before, const EffectSound& after, bool withType)
      : before_(before), after_(after), withType_(withType) {}

  void redo(EditTarget& target) override {
    target.putSound(after_, withType_);
    withType_ = false;
  }
  void undo(EditTarget& target) override { target.putSound(before_, false); }

 private:
  EffectSound before_;
  EffectSound after_;
  bool withType_;
};

}  // namespace gsod
