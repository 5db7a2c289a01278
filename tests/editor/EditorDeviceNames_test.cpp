// Device names that stress the settings file: long, non-ASCII, not UTF-8,
// holding "=", with blanks at an end. The name picked in one run must
// bring back the same device in the next, without disturbing the other
// entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "support/EditorFixture.h"

namespace gsod {
namespace {

// Runs of the engine over one settings file, kept as its bytes between
// runs, loaded and saved as the window does.
struct EditorDeviceNames : test::EditorFixture {
  std::string fileBytes;
  IniFile ini;
  EditorSettings settings;

  void startRun() {
    ini = IniFile::parse(fileBytes);
    settings.load(ini);
    editor.startUp(settings, {});
    run();
  }
  void endRun() {
    editor.shutDown([this] {
      editor.storeSettings(settings);
      settings.save(ini);
      fileBytes = ini.serialize();
      return std::string{};
    });
    run();
  }
};

std::string longName() {
  std::string name = "Long Synth ";
  while (name.size() < 196) name += char('a' + name.size() % 26);
  return name + ":out";  // 200 bytes
}

TEST_F(EditorDeviceNames, PickedNameComesBackAfterARestart) {
  const struct {
    const char* what;
    std::string name;
    int restoredPosition;  // where the next start-up lands
  } cases[] = {
      {"200 bytes", longName(), 1},
      {"Japanese", "ＳＣ−８８５０ 音源:入力", 1},
      {"not UTF-8 (Latin-1 and Shift-JIS bytes)", "Synth \xe9t\xe9 \x83\x56\x83\x93\x83\x5a", 1},
      {"holds '='", "a=b==c:input", 1},
      {"leading blanks: read back stripped, falls back", "  Lead Synth:input", 0},
      {"trailing blank: read back stripped, falls back", "Lead Synth :input ", 0},
  };
  ASSERT_EQ(longName().size(), 200u);
  // Entries the program does not use, around the ones it writes.
  const std::string kept = "[other]\r\nkeep=1=2\r\n\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    shutdownDone = false;
    svc.setDevices({"Synth A", c.name, "Synth C"});
    fileBytes = kept + "[dev]\r\nmap=2\r\n\r\n";
    startRun();
    ASSERT_EQ(editor.devices().names.at(1), c.name);
    editor.switchDevice(ListPosition{1});
    run();
    ASSERT_EQ(svc.openDevice(), 1u);
    endRun();
    ASSERT_TRUE(shutdownDone);

    EXPECT_NE(fileBytes.find("\r\ngakki=" + c.name + "\r\n"), std::string::npos) << fileBytes;
    EXPECT_EQ(fileBytes.substr(0, kept.size()), kept);
    EXPECT_NE(fileBytes.find("\r\nmap=2\r\n"), std::string::npos) << fileBytes;
    EXPECT_NE(fileBytes.find("\r\ndev_num=1\r\n"), std::string::npos) << fileBytes;

    svc.clearLog();
    startRun();
    EXPECT_EQ(editor.selectedDevice(), ListPosition{c.restoredPosition});
    EXPECT_EQ(editor.openPort(), PortIndex{c.restoredPosition});
    EXPECT_EQ(svc.openDevice(), unsigned(c.restoredPosition));
    EXPECT_EQ(editor.tone().toneMap, 2);
    EXPECT_TRUE(messages.empty());
    endRun();
  }
}

}  // namespace
}  // namespace gsod
