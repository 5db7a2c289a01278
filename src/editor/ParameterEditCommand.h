#pragma once
#include "editor/EditCommand.h"

namespace gsod {

// One parameter moved from `before` to `after`. Commands of the same
// parameter within one gesture (a drag, a held arrow or key) merge.
class ParameterEditCommand : public EditCommand {
 public:
  // gesture: the history's gesture number, 0 when none is open.
  ParameterEditCommand(EffectParam param, int before, int after, int gesture)
      : param_(param), before_(before), after_(after), gesture_(gesture) {}

  void redo(EditTarget& target) override { target.putParameter(param_, after_); }
  void undo(EditTarget& target) override { target.putParameter(param_, before_); }

  bool mergeWith(const EditCommand& next) override {
    const auto* edit = dynamic_cast<const ParameterEditCommand*>(&next);
    if (!edit || gesture_ == 0 || edit->gesture_ != gesture_ || edit->param_ != param_)
      return false;
    after_ = edit->after_;
    return true;
  }
  bool changesNothing() const override { return before_ == after_; }

 private:
  EffectParam param_;
  int before_;
  int after_;
  int gesture_;
};

}  // namespace gsod
