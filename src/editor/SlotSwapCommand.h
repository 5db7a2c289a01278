#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// A/B switch: the window takes the other slot's sound and keeps its own in
// that slot. Swapping twice restores both, so undo is the same swap.
class SlotSwapCommand : public EditCommand {
 public:
  void redo(EditTarget& target) override { target.swapSlots(); }
  void undo(EditTarget& target) override { target.swapSlots(); }
};

}  // namespace gsod
