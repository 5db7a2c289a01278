// Device names in the list: shown as text when they are UTF-8, and kept
// byte for byte by the engine whatever the list shows, so the name saved
// is the one the next start-up looks for.
#include <gtest/gtest.h>

#include <string>

#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using DeviceNames = test::MainWindowFixture;

using test::readFile;

TEST_F(DeviceNames, Utf8NamesAreShownAsText) {
  const std::string name = "ＳＣ−８８５０ 音源:入力";
  svc.setDevices({"Synth A", name});
  create();
  run();
  EXPECT_EQ(window->ui.deviceList->itemText(1), QString::fromUtf8(name.c_str()));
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
