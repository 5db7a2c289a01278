#include "editor/EditHistory.h"

namespace gsod {

void EditHistory::push(std::unique_ptr<EditCommand> command) {
  command->redo(target_);
  undone_.clear();
  if (!done_.empty() && done_.back()->mergeWith(*command)) {
    // A drag that came back to where it started is no step at all.
    if (done_.back()->changesNothing()) done_.pop_back();
    return;
  }
  done_.push_back(std::move(command));
  if (done_.size() > kMaxSteps) done_.erase(done_.begin());
}

bool EditHistory::undo() {
  if (done_.empty()) return false;
  endGesture();
  std::unique_ptr<EditCommand> command = std::move(done_.back());
  done_.pop_back();
  command->undo(target_);
  undone_.push_back(std::move(command));
  return true;
}

bool EditHistory::redo() {
  if (undone_.empty()) return false;
  endGesture();
  std::unique_ptr<EditCommand> command = std::move(undone_.back());
  undone_.pop_back();
  command->redo(target_);
  done_.push_back(std::move(command));
  return true;
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  endGesture();
}

void EditHistory::beginGesture() {
  if (gesture_ != 0) return;
  gesture_ = ++lastGesture_;
}

}  // namespace gsod
