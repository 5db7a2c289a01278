// Damaged settings files: whatever the damage, every section and key that
// is still whole is read, what could not be used is named for the status
// line, and the file as it was is kept beside it before the first save
// replaces it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "support/OdOffsets.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;
using test::readFile;
using test::writeFile;

// Far beyond any write of these small files.
constexpr auto kWithin = std::chrono::seconds(20);

// Every section with values other than the defaults.
Settings everySection() {
  Settings s;
  s.editor.window = {640, 900, 20, 30};
  s.editor.deviceId = 1;
  s.editor.deviceName = "Synth A";
  s.editor.toneMap = 2;
  s.editor.language = "ja";
  PacingProfile waits = PacingProfile::module();
  waits.afterFixedMs = 75;
  s.pacing.chooseCustom(waits);
  s.connection.moduleDeviceId = GsDeviceId(18);
  s.connection.autoReconnect = false;
  s.connection.resetOnStart = false;
  s.connection.effectOffOnQuit = false;
  s.connection.monitorShown = false;
  s.input.inputName = "Keys";
  s.input.followInput = false;
  s.input.thru = ThruMode::AsIs;
  s.session.sound.setValue(od::Od1Drive, 100);
  s.session.sound.setAssigned(od::kPart1, true);
  s.session.sound.setAssigned(GsPart(3), true);
  s.session.otherSlot.setValue(od::ToDelay, 127);
  s.session.slotBActive = true;
  s.session.tones.tones[1].program = 31;
  s.learn.bindings = {{{0x1103, 0x16}, {0, 74}}, {{0x1103, 0x04}, {1, 1}}};
  return s;
}

// What a set of settings writes into an empty file: equal texts, equal settings.
std::string written(const Settings& s) {
  IniFile ini;
  s.save(ini);
  return ini.serialize();
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

std::string everyLineEnd(std::string text, const std::string& with) {
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += with.size())
    text.replace(at, 2, with);
  return text;
}

// Stands for the number of the damaged text's last line, which moves as
// sections gain keys.
const std::string kLastLine = "(last)";

std::string skippedFor(const std::string& skipped, const std::string& damaged) {
  if (skipped != kLastLine) return skipped;
  std::size_t lines = 1;
  for (std::size_t at = 0; (at = damaged.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return "(" + std::to_string(lines) + ")";
}

struct Damage {
  const char* what;
  std::function<std::string(const std::string&)> damage;
  // What the damage took: the settings as they read back afterwards.
  std::function<void(Settings&)> lost;
  // What the status line names ("" when the file read cleanly).
  std::string skipped;
};

const Damage kDamages[] = {
    {"CR LF, as written", [](const std::string& t) { return t; }, nullptr, ""},
    {"LF only", [](const std::string& t) { return everyLineEnd(t, "\n"); }, nullptr, ""},
    {"CR only", [](const std::string& t) { return everyLineEnd(t, "\r"); }, nullptr, ""},
    {"a UTF-8 byte order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }, nullptr, ""},
    {"a binary first line", [](const std::string& t) { return "\x00\x01garbage \xff\xfe\r\n"s + t; },
     nullptr, "(1)"},
    {"a binary line inside a section",
     [](const std::string& t) { return replaced(t, "[dev]\r\n", "[dev]\r\n\x01\x02\xff\xfe=\x00\x7f\r\n"s); },
     nullptr, "(9)"},
    {"an unknown key", [](const std::string& t) { return replaced(t, "[dev]\r\n", "[dev]\r\nreset_on_strat=1\r\n"); },
     nullptr, "(9 reset_on_strat)"},
    {"an unknown section", [](const std::string& t) { return "[plugins]\r\nx=1\r\n" + t; }, nullptr,
     "(2 x)"},
    {"a zero byte inside a value",
     [](const std::string& t) { return replaced(t, "gakki=Synth A", "gakki=Syn\0th A"s); },
     [](Settings& s) { s.editor.deviceName = EditorSettings::kNoDeviceName; }, "(10)"},
    {"the last line cut short",
     [](const std::string& t) { return replaced(t, "1103.04=ch2 cc1\r\n\r\n", "1103.0"); },
     [](Settings& s) { s.learn.bindings.pop_back(); }, kLastLine},
};

// Every section and key still whole reads back, whatever else the file holds.
TEST(DamagedSettingsFile, EveryWholeSectionAndKeyIsRead) {
  const Settings reference = everySection();
  const std::string text = written(reference);
  const fs::path dir = test::makeTempDir("settings-damage");
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    Settings expected = reference;
    if (d.lost) d.lost(expected);
    writeFile(dir / "gs-od-editor.ini", d.damage(text));
    const SettingsStore::LoadResult loaded = SettingsStore::load(dir / "gs-od-editor.ini");
    EXPECT_EQ(loaded.error, "");
    Settings read;
    read.load(loaded.ini);
    EXPECT_EQ(written(read), written(expected));
  }
  test::removeTempDir(dir);
}

// What could not be used is named; the file as it was goes to the backup
// before the first save, once, and a file read cleanly gets none.
TEST(DamagedSettingsFile, NamedAndKeptBeforeTheFirstSave) {
  const Settings reference = everySection();
  const std::string text = written(reference);
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    const fs::path dir = test::makeTempDir("settings-damage");
    const fs::path path = dir / "gs-od-editor.ini";
    const std::string damaged = d.damage(text);
    writeFile(path, damaged);
    SettingsFile file(path);
    Settings settings;
    EXPECT_EQ(file.load(settings), "");
    if (d.skipped.empty()) {
      EXPECT_EQ(file.skippedNote(), "");
    } else {
      EXPECT_EQ(file.skippedNote(), "Settings file: skipped lines it could not use " +
                                        skippedFor(d.skipped, damaged) +
                                        ". The file as it was will be kept as gs-od-editor.ini.bak.");
    }
    EXPECT_EQ(file.save(settings, kWithin), "");
    settings.editor.toneMap = 3;
    EXPECT_EQ(file.save(settings, kWithin), "");
    Settings back;
    back.load(SettingsStore::load(path).ini);
    EXPECT_EQ(written(back), written(settings));
    if (d.skipped.empty()) {
      EXPECT_FALSE(fs::exists(file.backupPath()));
    } else {
      EXPECT_EQ(readFile(file.backupPath()), damaged);
    }
    test::removeTempDir(dir);
  }
}

TEST(DamagedSettingsFile, ManyLinesAreCountedNotListed) {
  const fs::path dir = test::makeTempDir("settings-damage");
  std::string text = "[window]\r\nHeight=640\r\n";
  for (int i = 0; i < 7; ++i) text += "colour" + std::to_string(i) + "=blue\r\n";
  writeFile(dir / "x.ini", text);
  SettingsFile file(dir / "x.ini");
  Settings settings;
  file.load(settings);
  EXPECT_EQ(settings.editor.window.height, 640);
  EXPECT_EQ(file.skippedNote(),
            "Settings file: skipped lines it could not use (3 colour0, 4 colour1, 5 colour2, 6 colour3, "
            "7 colour4 and 2 more). The file as it was will be kept as x.ini.bak.");
  test::removeTempDir(dir);
}

// A backup that cannot be written stops the save: the file stays as it was.
TEST(DamagedSettingsFile, NoSaveWithoutTheBackup) {
  const fs::path dir = test::makeTempDir("settings-damage");
  const fs::path path = dir / "gs-od-editor.ini";
  const std::string damaged = "\x01\r\n[dev]\r\ngakki=Old\r\n";
  writeFile(path, damaged);
  fs::create_directory(dir / "gs-od-editor.ini.bak");
  SettingsFile file(path);
  Settings settings;
  file.load(settings);
  settings.editor.deviceName = "New";
  const std::string error = file.save(settings, kWithin);
  EXPECT_TRUE(error.starts_with("Cannot write the settings file " + path.string() +
                                ": cannot keep the file as it was in " + (dir / "gs-od-editor.ini.bak").string() + ": "))
      << error;
  EXPECT_EQ(readFile(path), damaged);
  fs::remove(dir / "gs-od-editor.ini.bak");
  EXPECT_EQ(file.save(settings, kWithin), "");
  EXPECT_EQ(readFile(dir / "gs-od-editor.ini.bak"), damaged);
  EXPECT_EQ(SettingsStore::load(path).ini.readString("dev", "gakki", ""), "New");
  test::removeTempDir(dir);
}

// Saving only what changed: an unchanged state writes nothing, not even
// the backup a damaged file is owed; the first change writes both.
TEST(SettingsFileSaveIfChanged, WritesOnlyAChange) {
  const fs::path dir = test::makeTempDir("settings-changed");
  const fs::path path = dir / "gs-od-editor.ini";
  const std::string old = "\x01\r\n" + written(everySection());
  writeFile(path, old);
  SettingsFile file(path);
  Settings settings;
  file.load(settings);
  file.saveIfChanged(settings);
  EXPECT_EQ(file.waitForSave(kWithin), "");
  EXPECT_EQ(readFile(path), old);
  EXPECT_FALSE(fs::exists(file.backupPath()));
  settings.editor.toneMap = 3;
  file.saveIfChanged(settings);
  EXPECT_EQ(file.waitForSave(kWithin), "");
  EXPECT_EQ(readFile(path), written(settings));
  EXPECT_EQ(readFile(file.backupPath()), old);
  test::removeTempDir(dir);
}

// A write that failed is tried again with the next save, even when the
// settings have not changed since.
TEST(SettingsFileSaveIfChanged, TriesAFailedWriteAgain) {
  const fs::path dir = test::makeTempDir("settings-changed");
  const fs::path path = dir / "gs-od-editor.ini";
  const std::string old = "\x01\r\n" + written(everySection());
  writeFile(path, old);
  fs::create_directory(dir / "gs-od-editor.ini.bak");
  SettingsFile file(path);
  Settings settings;
  file.load(settings);
  settings.editor.toneMap = 3;
  file.saveIfChanged(settings);
  EXPECT_NE(file.waitForSave(kWithin), "");
  EXPECT_EQ(readFile(path), old);
  fs::remove(dir / "gs-od-editor.ini.bak");
  file.saveIfChanged(settings);
  EXPECT_EQ(file.waitForSave(kWithin), "");
  EXPECT_EQ(readFile(path), written(settings));
  test::removeTempDir(dir);
}

}  // namespace
}  // namespace gsod
