#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// A/B switch: the window takes the other slot's sound and keeps its own in
// that slot. Swapping twice restores both, so undo is the same swap. The
// first switch to a slot never used fills it with the shown sound (the
// switch changes nothing, rather than sending the start values over the
// user's sound); its undo leaves that slot unused again.
class SlotSwapCommand : public EditCommand {
 public:
  explicit SlotSwapCommand(bool fillsUnusedSlot) : fillsUnusedSlot_(fillsUnusedSlot) {}

  void redo(EditTarget& target) override { target.swapSlots(); }
  void undo(EditTarget& target) override {
    target.swapSlots();
    if (fillsUnusedSlot_) target.emptyOtherSlot();
  }

 private:
  bool fillsUnusedSlot_;
};

}  // namespace gsod
