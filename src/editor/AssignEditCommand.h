#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// The effect switched on or off for part 1.
class AssignEditCommand : public EditCommand {
 public:
  explicit AssignEditCommand(bool on) : on_(on) {}

  void redo(EditTarget& target) override { target.putAssign(on_); }
  void undo(EditTarget& target) override { target.putAssign(!on_); }

 private:
  bool on_;
};

}  // namespace gsod
