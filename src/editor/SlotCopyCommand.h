#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// A/B copy: the shown sound put into the other slot. The module holds
// the shown sound only, so neither way sends anything.
class SlotCopyCommand : public EditCommand {
 public:
  SlotCopyCommand(const EffectSound& otherBefore, const EffectSound& shown)
      : otherBefore_(otherBefore), shown_(shown) {}

  void redo(EditTarget& target) override { target.putOtherSlot(shown_); }
  void undo(EditTarget& target) override { target.putOtherSlot(otherBefore_); }

 private:
  EffectSound otherBefore_;
  EffectSound shown_;
};

}  // namespace gsod
