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

SettingsFile::SettingsFile(fs::path path) : path_(std::move(path)) {}

fs::path SettingsFile::backupPath() const {
  fs::path backup = path_;
  backup += kBackupSuffix;
  return backup;
}

std::string SettingsFile::load(Settings& settings) {
  skippedNote_.clear();
  backupOwed_ = false;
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
    backupOwed_ = true;
    skippedNote_ = noteOf(unused, backupPath());
  }
  return error;
}

std::string SettingsFile::save(const Settings& settings) {
  settings.save(ini_);
  return write(ini_.serialize());
}

std::string SettingsFile::saveIfChanged(const Settings& settings) {
  settings.save(ini_);
  std::string text = ini_.serialize();
  return text == onDisk_ ? std::string{} : write(text);
}

std::string SettingsFile::write(const std::string& text) {
  if (path_.empty()) {
    onDisk_ = text;
    return {};
  }
  if (backupOwed_) {
    if (std::string error = SettingsStore::keepCopy(path_, backupPath()); !error.empty()) return error;
    backupOwed_ = false;
  }
  std::string error = SettingsStore::save(path_, ini_);
  if (error.empty()) onDisk_ = text;
  return error;
}

}  // namespace gsod
