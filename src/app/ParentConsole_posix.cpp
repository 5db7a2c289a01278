#include "app/ParentConsole.h"

namespace gsod {

void useParentConsole() {}

}  // namespace gsod
