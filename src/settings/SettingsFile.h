#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsWriter.h"

namespace gsod {

// The settings file of one run: read once at start-up, then saved again
// whenever the settings change and at quit, the writes on a thread of
// their own (SettingsWriter). A file the read could not use whole is
// copied beside itself (NAME.bak) before its first overwrite, so nothing
// the reader skipped is lost; no write goes ahead without that copy.
class SettingsFile {
 public:
  // An empty path keeps the settings in memory only. `written` is told,
  // on the writer's thread, of each write's outcome.
  explicit SettingsFile(std::filesystem::path path = {}, SettingsWriter::Written written = {});

  // Reads the file into `settings` (defaults for whatever it lacks);
  // returns why it could not be read, "" when it could or is missing.
  // Only before the first save.
  std::string load(Settings& settings);
  // What the last load could not use, as one line for the status line;
  // "" when it read cleanly.
  const std::string& skippedNote() const { return skippedNote_; }

  // Has `settings` written over the file, whole and atomically, and waits
  // up to `within` for it: why it is not on disk, "" when it is.
  std::string save(const Settings& settings, std::chrono::milliseconds within);
  // Has `settings` written unless the text is what the file holds since
  // the last load or save (a failed write is tried again); returns at once.
  void saveIfChanged(const Settings& settings);
  // Waits up to `within` for the last save to end: why it failed, "" when
  // written (or none was asked for); nothing when the time ran out.
  std::optional<std::string> waitForSave(std::chrono::milliseconds within);

  // Where the file as it was goes.
  std::filesystem::path backupPath() const;

 private:
  // What the writer's thread uses, kept by it as long as it runs.
  struct Disk;
  static std::string write(Disk& disk, const std::string& text);
  SettingsWriter::Ticket submit(std::string text);

  std::filesystem::path path_;
  IniFile ini_;
  std::string skippedNote_;
  std::shared_ptr<Disk> disk_;
  // The text the file holds, as this run last read or handed to the writer.
  std::string onDisk_;
  SettingsWriter::Ticket lastTicket_ = 0;
  // Last: its thread goes before what it uses.
  SettingsWriter writer_;
};

}  // namespace gsod
