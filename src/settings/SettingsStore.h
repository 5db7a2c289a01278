#pragma once
#include <filesystem>
#include <string>

#include "settings/IniFile.h"

namespace gsod {

// The settings file on disk: where it lives, reading it whole at start-up
// and replacing it whole at shutdown. Errors come back as user-facing
// text; nothing here shows a message itself.
class SettingsStore {
 public:
  struct LoadResult {
    IniFile ini;
    bool existed = false;
    std::string error;  // empty unless the file exists but could not be read
  };

  // The program's path with its extension replaced by ".ini".
  static std::filesystem::path settingsPathFor(const std::filesystem::path& exePath);

  // The file beside the program, unless it does not exist yet and that
  // folder is not writable (an installed program): then the same file
  // name in the user's configuration folder.
  static std::filesystem::path chooseLocation(const std::filesystem::path& besideExe,
                                              const std::filesystem::path& userConfigDir);

  // Where the program at `exePath` keeps its settings: an installed copy
  // always in the user's folder, any other as chooseLocation() says.
  static std::filesystem::path locationFor(const std::filesystem::path& exePath,
                                           const std::filesystem::path& userConfigDir,
                                           bool installedCopy);

  // A missing file gives an empty IniFile and no error.
  static LoadResult load(const std::filesystem::path& path);

  // Writes a temporary file beside the target, syncs it and renames it
  // over the old one, so a failure at any point leaves the old file
  // whole. Creates the folder when missing. Returns "" on success.
  static std::string save(const std::filesystem::path& path, const IniFile& ini);
  // The same with the file's text.
  static std::string saveText(const std::filesystem::path& path, const std::string& text);

  // The file at `path` as it is, copied to `copy` the same way; "" when
  // copied or there is no file. An error is worded as a failed save of
  // `path`, which must not go ahead without the copy.
  static std::string keepCopy(const std::filesystem::path& path, const std::filesystem::path& copy);
};

}  // namespace gsod
