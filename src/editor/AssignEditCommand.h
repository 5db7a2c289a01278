#pragma once
#include "editor/EditCommand.h"
#include "gs/GsPart.h"

namespace gsod {

// The effect switched on or off for one part.
class AssignEditCommand : public EditCommand {
 public:
  AssignEditCommand(GsPart part, bool on) : part_(part), on_(on) {}

  void redo(EditTarget& target) override { target.putAssign(part_, on_); }
  void undo(EditTarget& target) override { target.putAssign(part_, !on_); }

 private:
  GsPart part_;
  bool on_;
};

}  // namespace gsod
