#include "settings/SettingsStore.h"

#include <system_error>

#include "settings/PlatformFiles.h"
#include "text/Translated.h"

namespace gsod {

namespace fs = std::filesystem;

namespace {

std::string readError(const fs::path& path, const std::string& reason) {
  return withArgs(translated("SettingsStore", "Cannot read the settings file %1: %2"), {path.string(), reason});
}

std::string writeError(const fs::path& path, const std::string& reason) {
  return withArgs(translated("SettingsStore", "Cannot write the settings file %1: %2"), {path.string(), reason});
}

std::string copyError(const fs::path& path, const fs::path& copy, const std::string& reason) {
  return writeError(path, withArgs(translated("SettingsStore", "cannot keep the file as it was in %1: %2"),
                                   {copy.string(), reason}));
}

}  // namespace

fs::path SettingsStore::settingsPathFor(const fs::path& exePath) {
  std::string text = exePath.string();
  std::size_t separator = text.find_last_of("/\\:");
  std::size_t dot = text.rfind('.');
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
    text.erase(dot);
  return fs::path(text + ".ini");
}

fs::path SettingsStore::chooseLocation(const fs::path& besideExe, const fs::path& userConfigDir) {
  std::error_code ec;
  if (fs::exists(besideExe, ec)) return besideExe;
  fs::path dir = besideExe.parent_path();
  if (dir.empty()) dir = ".";
  if (fs::is_directory(dir, ec) && PlatformFiles::canCreateIn(dir)) return besideExe;
  return userConfigDir / besideExe.filename();
}

fs::path SettingsStore::locationFor(const fs::path& exePath, const fs::path& userConfigDir,
                                    bool installedCopy) {
  const fs::path beside = settingsPathFor(exePath);
  if (installedCopy) return userConfigDir / beside.filename();
  return chooseLocation(beside, userConfigDir);
}

SettingsStore::LoadResult SettingsStore::load(const fs::path& path) {
  LoadResult result;
  PlatformFiles::ReadResult read = PlatformFiles::readText(path);
  result.existed = read.found;
  if (!read.error.empty()) {
    result.error = readError(path, read.error);
    return result;
  }
  if (read.found) result.ini = IniFile::parse(read.text);
  return result;
}

std::string SettingsStore::keepCopy(const fs::path& path, const fs::path& copy) {
  const PlatformFiles::ReadResult read = PlatformFiles::readText(path);
  if (!read.found) return {};
  if (!read.error.empty()) return copyError(path, copy, read.error);
  const std::string reason = PlatformFiles::replaceFile(copy, read.text);
  return reason.empty() ? "" : copyError(path, copy, reason);
}

std::string SettingsStore::save(const fs::path& path, const IniFile& ini) { return saveText(path, ini.serialize()); }

std::string SettingsStore::saveText(const fs::path& path, const std::string& text) {
  // Write through a symbolic link rather than replacing the link itself.
  fs::path target = path;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target = resolved;
  }

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) return writeError(path, ec.message());
  }

  const std::string reason = PlatformFiles::replaceFile(target, text);
  return reason.empty() ? "" : writeError(path, reason);
}

}  // namespace gsod
