#include "settings/SettingsFile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "settings/SettingsStore.h"
#include "text/Translated.h"

namespace gsod {

namespace fs = std::filesystem;

namespace {

// %1 lists the lines ("1, 9 reset_on_strat"), %2 is the backup's name.
constexpr const char* kSkippedText = QT_TRANSLATE_NOOP(
    "SettingsFile", "Settings file: skipped lines it could not use (%1). The file as it was will be kept as %2.");
// %1 is the lines named, %2 how many others there are.
constexpr const char* kMoreLinesText = QT_TRANSLATE_NOOP("SettingsFile", "%1 and %2 more");
// %1 is the file's path.
constexpr const char* kStillWritingText = QT_TRANSLATE_NOOP(
    "SettingsFile", "The settings file %1 is still being written; the last changes may not be saved.");
constexpr const char* kBackupSuffix = ".bak";
// The status line has room for a few; the backup keeps them all.
constexpr std::size_t kLinesNamed = 5;
constexpr std::size_t kLongestKeyShown = 24;
constexpr char kFirstVisible = '!';
constexpr char kLastVisible = '~';

// A key is named only when it can be shown as it is: binary junk or
// another encoding's bytes would show as garbage.
bool showable(const std::string& key) {
  return !key.empty() && key.size() <= kLongestKeyShown &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= kFirstVisible && c <= kLastVisible; });
}

std::string noteOf(const std::vector<IniFile::UnusedLine>& lines, const fs::path& backup) {
  std::string named;
  for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    if (!named.empty()) named += ", ";
    named += std::to_string(lines[i].number);
    if (showable(lines[i].key)) named += ' ' + lines[i].key;
  }
  if (lines.size() > kLinesNamed)
    named = withArgs(translated("SettingsFile", kMoreLinesText),
                     {named, std::to_string(lines.size() - kLinesNamed)});
  return withArgs(translated("SettingsFile", kSkippedText), {named, backup.filename().string()});
}

}  // namespace

struct SettingsFile::Disk {
  fs::path path;
  fs::path backup;
  // Set by the load, before any write; then the writer's alone.
  std::atomic<bool> backupOwed{false};
  // Set when the last write failed, so the same text is tried again.
  std::atomic<bool> failed{false};
};

SettingsFile::SettingsFile(fs::path path, SettingsWriter::Written written)
    : path_(std::move(path)),
      disk_(std::make_shared<Disk>()),
      writer_([disk = disk_](const std::string& text) { return write(*disk, text); },
              [disk = disk_, written = std::move(written)](const std::string& error) {
                disk->failed.store(!error.empty());
                if (written) written(error);
              }) {
  disk_->path = path_;
  disk_->backup = backupPath();
}

fs::path SettingsFile::backupPath() const {
  fs::path backup = path_;
  backup += kBackupSuffix;
  return backup;
}

std::string SettingsFile::load(Settings& settings) {
  skippedNote_.clear();
  disk_->backupOwed.store(false);
  onDisk_.clear();
  std::string error;
  if (path_.empty()) {
    ini_ = IniFile{};
  } else {
    SettingsStore::LoadResult loaded = SettingsStore::load(path_);
    ini_ = std::move(loaded.ini);
    error = std::move(loaded.error);
    if (loaded.existed && error.empty()) onDisk_ = ini_.serialize();
  }
  settings.load(ini_);
  // Only now, once every section has read its keys, are the unused ones known.
  const std::vector<IniFile::UnusedLine> unused = ini_.unusedLines();
  if (!unused.empty()) {
    disk_->backupOwed.store(true);
    skippedNote_ = noteOf(unused, backupPath());
  }
  return error;
}

std::string SettingsFile::save(const Settings& settings, std::chrono::milliseconds within) {
  settings.save(ini_);
  const SettingsWriter::Ticket ticket = submit(ini_.serialize());
  std::optional<std::string> error = writer_.waitFor(ticket, within);
  return error ? *error : withArgs(translated("SettingsFile", kStillWritingText), {path_.string()});
}

void SettingsFile::saveIfChanged(const Settings& settings) {
  settings.save(ini_);
  std::string text = ini_.serialize();
  if (text != onDisk_ || disk_->failed.load()) submit(std::move(text));
}

std::optional<std::string> SettingsFile::waitForSave(std::chrono::milliseconds within) {
  return lastTicket_ ? writer_.waitFor(lastTicket_, within) : std::string{};
}

SettingsWriter::Ticket SettingsFile::submit(std::string text) {
  onDisk_ = text;
  lastTicket_ = writer_.submit(std::move(text));
  return lastTicket_;
}

std::string SettingsFile::write(Disk& disk, const std::string& text) {
  if (disk.path.empty()) return {};
  if (disk.backupOwed.load()) {
    if (std::string error = SettingsStore::keepCopy(disk.path, disk.backup); !error.empty()) return error;
    disk.backupOwed.store(false);
  }
  return SettingsStore::saveText(disk.path, text);
}

}  // namespace gsod
