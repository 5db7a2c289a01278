#pragma once

namespace gsod {

// The Windows program is a GUI program, started without a console, so
// what it prints for --help, --version and the lists would go nowhere:
// this points the streams it has no handle for at the console of the
// program that started it (cmd, PowerShell), where there is one. Streams
// the parent redirected (a file, a pipe) stay as they are. One file per
// system: ParentConsole_win.cpp; ParentConsole_posix.cpp does nothing, a
// POSIX program always has the streams its parent gave it.
void useParentConsole();

}  // namespace gsod
