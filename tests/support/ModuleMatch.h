#pragma once
#include <string>

#include "editor/Editor.h"
#include "support/GsModuleModel.h"

namespace gsod::test {

// What the module holds that the window does not show, or "" when they
// agree: every effect parameter, every part's assign and part 1's tone
// (the window's tone is the selected part's: select part 1 first).
std::string moduleDiffersFromWindow(const GsModuleState& module, const Editor& editor);

}  // namespace gsod::test
