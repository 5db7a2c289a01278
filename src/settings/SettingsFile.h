#pragma once
#include <filesystem>
#include <string>

#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace gsod {

// The settings file of one run: read once at start-up, then saved again
// whenever the settings change and at quit. A file the read could not use
// whole is copied beside itself (NAME.bak) before its first overwrite, so
// nothing the reader skipped is lost.
class SettingsFile {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsFile(std::filesystem::path path = {});

  // Reads the file into `settings` (defaults for whatever it lacks);
  // returns why it could not be read, "" when it could or is missing.
  std::string load(Settings& settings);
  // What the last load could not use, as one line for the status line;
  // "" when it read cleanly.
  const std::string& skippedNote() const { return skippedNote_; }

  // Writes `settings` over the file, whole and atomically; returns why it
  // could not, "" when saved.
  std::string save(const Settings& settings);
  // The same, but only when the text would differ from what the file
  // holds since the last load or save.
  std::string saveIfChanged(const Settings& settings);

  // Where the file as it was goes.
  std::filesystem::path backupPath() const;

 private:
  std::string write(const std::string& text);

  std::filesystem::path path_;
  IniFile ini_;
  std::string skippedNote_;
  bool backupOwed_ = false;
  // The text the file holds, as this run last read or wrote it.
  std::string onDisk_;
};

}  // namespace gsod
