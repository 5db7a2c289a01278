#pragma once
#include "editor/EditTarget.h"

namespace gsod {

// One undoable change of the effect. EditHistory runs redo() when the
// command is pushed and offers each later command to mergeWith(), so a
// continuous gesture stays one step.
class EditCommand {
 public:
  virtual ~EditCommand() = default;
  virtual void redo(EditTarget& target) = 0;
  virtual void undo(EditTarget& target) = 0;
  // Takes `next` (already done) into this command; false leaves both apart.
  virtual bool mergeWith(const EditCommand& /*next*/) { return false; }
  // After a merge: the command changes nothing any more and can go.
  virtual bool changesNothing() const { return false; }
};

}  // namespace gsod
