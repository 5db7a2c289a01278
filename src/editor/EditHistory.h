#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "editor/EditCommand.h"

namespace gsod {

// Undo and redo of effect edits, like a QUndoStack without Qt: push()
// runs a command and keeps it, merging it into the last one when that
// accepts it; a push drops what was undone. Gestures (a drag, a held
// arrow) are numbered so commands of one gesture can merge.
class EditHistory {
 public:
  // Older steps are forgotten beyond this many.
  static constexpr std::size_t kMaxSteps = 1000;

  explicit EditHistory(EditTarget& target) : target_(target) {}

  void push(std::unique_ptr<EditCommand> command);
  bool undo();
  bool redo();
  // Forgets every step, as when another document is taken up.
  void clear();
  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  std::size_t undoCount() const { return done_.size(); }

  void beginGesture();
  void endGesture() { gesture_ = 0; }
  // The open gesture's number, 0 when none is open.
  int gesture() const { return gesture_; }
  // A number no gesture has had, for edits grouped outside the open
  // gesture (a burst of a hardware knob's changes); opens nothing.
  int newGestureNumber() { return ++lastGesture_; }

 private:
  EditTarget& target_;
  std::vector<std::unique_ptr<EditCommand>> done_;
  std::vector<std::unique_ptr<EditCommand>> undone_;
  int gesture_ = 0;
  int lastGesture_ = 0;
};

}  // namespace gsod
