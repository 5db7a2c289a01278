// Device names that stress the settings file: long, non-ASCII, holding
// "=", with blanks at an end. The name picked in one run must bring back
// the same device in the next, without disturbing the other entries.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using DeviceNames = test::MainWindowFixture;

using test::readFile;
using test::writeFile;

std::string longName() {
  std::string name = "Long Synth ";
  while (name.size() < 196) name += char('a' + name.size() % 26);
  return name + ":out";  // 200 bytes
}

TEST_F(DeviceNames, PickedNameComesBackAfterARestart) {
  const struct {
    const char* what;
    std::string name;
    int restoredPosition;  // where the next start-up lands
  } cases[] = {
      {"200 bytes", longName(), 1},
      {"Japanese", "ＳＣ−８８５０ 音源:入力", 1},
      {"holds '='", "a=b==c:input", 1},
      {"leading blanks: read back stripped, falls back", "  Lead Synth:input", 0},
      {"trailing blank: read back stripped, falls back", "Lead Synth :input ", 0},
  };
  // Entries the program does not use, around the ones it writes.
  const std::string kept = "[other]\r\nkeep=1=2\r\n\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(longName().size(), 200u);
    window.reset();
    messages.clear();
    svc.setDevices({"Synth A", c.name, "Synth C"});
    writeFile(iniPath(), kept + "[dev]\r\nmap=2\r\n\r\n");
    create();
    run();
    ASSERT_EQ(window->ui.deviceList->itemText(1).toUtf8().toStdString(), c.name);
    window->ui.deviceList->setCurrentIndex(1);
    emit window->ui.deviceList->activated(1);
    run();
    ASSERT_EQ(svc.openDevice(), 1u);
    window->close();
    run();
    ASSERT_TRUE(shutdownDone);

    const std::string file = readFile(iniPath());
    EXPECT_NE(file.find("\r\ngakki=" + c.name + "\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.substr(0, kept.size()), kept);
    EXPECT_NE(file.find("\r\nmap=2\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\ndev_num=1\r\n"), std::string::npos) << file;

    window.reset();
    svc.clearLog();
    create();
    run();
    EXPECT_EQ(window->ui.deviceList->currentIndex(), c.restoredPosition);
    EXPECT_EQ(editor.openDeviceId(), c.restoredPosition);
    EXPECT_EQ(svc.openDevice(), unsigned(c.restoredPosition));
    EXPECT_EQ(editor.tone().toneMap, 2);
    EXPECT_TRUE(messages.empty());
  }
}

// A name that is not UTF-8 (an ALSA or WinMM name in a legacy code page)
// must come back byte for byte, or the next start-up cannot find it.
TEST_F(DeviceNames, NameThatIsNotUtf8ComesBackUnchanged) {
  const std::string name = "Synth \xe9t\xe9 \x83\x56\x83\x93\x83\x5a";  // Latin-1 and Shift-JIS bytes
  svc.setDevices({"Synth A", name});
  create();
  run();
  window->ui.deviceList->setCurrentIndex(1);
  emit window->ui.deviceList->activated(1);
  run();
  window->close();
  run();
  EXPECT_NE(readFile(iniPath()).find("\r\ngakki=" + name + "\r\n"), std::string::npos);
  window.reset();
  create();
  run();
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 1);
}

}  // namespace
}  // namespace gsod
