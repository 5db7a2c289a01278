#include "settings/InstalledCopy.h"

#include <system_error>

namespace gsod {

namespace fs = std::filesystem;

fs::path InstalledCopy::marker(const fs::path& exePath, HostSystem system, const fs::path& desktopEntry) {
  const fs::path folder = exePath.parent_path();
  if (system == HostSystem::Windows) return folder / kWindowsUninstaller;
  if (folder.filename() != "bin") return {};
  return folder.parent_path() / desktopEntry;
}

bool InstalledCopy::is(const fs::path& exePath, HostSystem system, const fs::path& desktopEntry) {
  const fs::path path = marker(exePath, system, desktopEntry);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace gsod
