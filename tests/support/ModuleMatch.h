#pragma once
#include <string>

#include "editor/Editor.h"
#include "support/GsModuleModel.h"

namespace gsod::test {

// What the module holds that the window does not show, or "" when they
// agree: every effect parameter, part 1's assign and its tone.
std::string moduleDiffersFromWindow(const GsModuleState& module, const Editor& editor);

}  // namespace gsod::test
