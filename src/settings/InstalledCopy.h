#pragma once
#include <filesystem>

namespace gsod {

// The systems whose installers leave different traces.
enum class HostSystem { Posix, Windows };

#ifdef _WIN32
inline constexpr HostSystem kHostSystem = HostSystem::Windows;
#else
inline constexpr HostSystem kHostSystem = HostSystem::Posix;
#endif

// Tells a copy of the program put in place by an installer from one
// unpacked or built anywhere: an installed copy keeps its settings per
// user, even where it could write beside itself (root, or a per-user
// install on Windows), so one user's settings never land in the install
// folder, where the uninstaller would leave them behind.
class InstalledCopy {
 public:
  // What the Windows installer leaves beside the program
  // (installer/gs-od-editor.nsi names it too).
  static constexpr const char* kWindowsUninstaller = "uninstall.exe";

  // The file whose presence marks an installed copy: on Windows the
  // uninstaller beside the program; elsewhere `desktopEntry` (relative to
  // the install prefix) for a program in the prefix's bin/. Empty where
  // the program's folder rules an install out.
  static std::filesystem::path marker(const std::filesystem::path& exePath, HostSystem system,
                                      const std::filesystem::path& desktopEntry);

  static bool is(const std::filesystem::path& exePath, HostSystem system,
                 const std::filesystem::path& desktopEntry);
};

}  // namespace gsod
