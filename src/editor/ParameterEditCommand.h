#pragma once
#include <cstdint>

#include "editor/EditCommand.h"

namespace gsod {

// One setting of the effect block moved from `before` to `after`. Commands of the same
// parameter within one gesture (a drag, a held arrow or key) merge.
class ParameterEditCommand : public EditCommand {
 public:
  // gesture: the history's gesture number, 0 when none is open.
  ParameterEditCommand(std::uint8_t offset, int before, int after, int gesture)
      : offset_(offset), before_(before), after_(after), gesture_(gesture) {}

  void redo(EditTarget& target) override { target.putParameter(offset_, after_); }
  void undo(EditTarget& target) override { target.putParameter(offset_, before_); }

  bool mergeWith(const EditCommand& next) override {
    const auto* edit = dynamic_cast<const ParameterEditCommand*>(&next);
    if (!edit || gesture_ == 0 || edit->gesture_ != gesture_ || edit->offset_ != offset_)
      return false;
    after_ = edit->after_;
    return true;
  }
  bool changesNothing() const override { return before_ == after_; }

 private:
  std::uint8_t offset_;
  int before_;
  int after_;
  int gesture_;
};

}  // namespace gsod
