#include "app/ParentConsole.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>

namespace gsod {

namespace {
// A GUI program's standard handles are empty unless its parent gave it
// some (a redirection, or Wine, which passes its console on).
bool hasStream(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// On failure the stream stays closed, as it was.
void reopenOnConsole(FILE* stream) { static_cast<void>(std::freopen("CONOUT$", "w", stream)); }
}  // namespace

void useParentConsole() {
  const bool hasOut = hasStream(STD_OUTPUT_HANDLE);
  const bool hasErr = hasStream(STD_ERROR_HANDLE);
  if ((hasOut && hasErr) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!hasOut) reopenOnConsole(stdout);
  if (!hasErr) reopenOnConsole(stderr);
}

}  // namespace gsod
