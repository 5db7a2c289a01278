// The window around the engine's start-up and shutdown: the settings file
// and geometry, the device list, message boxes, and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Startup = test::MainWindowFixture;
using V = std::vector<std::string>;

using test::readFile;
using test::writeFile;

// Program changes on the wire: each tone selection ends with one.
int programChanges(const RecordingOutService& svc) {
  int n = 0;
  for (const std::string& line : test::wire(svc)) n += line.rfind("C", 0) == 0 ? 1 : 0;
  return n;
}

TEST_F(Startup, FirstRunGeometryAndDevice) {
  create();
  EXPECT_EQ(window->width(), 820);
  EXPECT_EQ(window->height(), 700);
  EXPECT_EQ(window->x(), 193);
  EXPECT_EQ(window->y(), 159);
  EXPECT_EQ(window->ui.toneMapList->currentText(), "SC-8850");
  EXPECT_EQ(window->ui.deviceList->count(), 0) << "the queue's first step reads the devices";
  run();
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 0);
  EXPECT_EQ(window->ui.deviceList->count(), 2);
  EXPECT_EQ(window->ui.toneNameEdit->text(), QStringLiteral("Piano 1")) << "the name from the first frame";
  EXPECT_EQ(programChanges(svc), 0) << "start-up sends no tone selection";
}

// Each part's program, bank and pan come back from the session, shown with
// the tone's name before anything is sent; they are kept at quit.
TEST_F(Startup, PartTonesAreRestoredAndKept) {
  std::string parts;
  for (int n = 1; n <= 16; ++n) parts += (n > 1 ? "," : "") + std::string(n == 1 ? "31:0:20" : "1:0:64");
  writeFile(iniPath(), "[tone]\r\nparts=" + parts + "\r\n");
  create();
  EXPECT_EQ(window->ui.programEdit->text(), QStringLiteral("31"));
  EXPECT_EQ(window->ui.sourcePanSlider->value(), 20);
  EXPECT_EQ(window->ui.toneNameEdit->text(), QStringLiteral("Distortion Gt."));
  run();
  EXPECT_EQ(programChanges(svc), 0);
  editor.selectPart(GsPart(2));
  editor.setProgram(5);
  window->close();
  run();
  const std::string file = test::readFile(iniPath());
  EXPECT_NE(file.find("[tone]\r\nparts=31:0:20,5:0:64,1:0:64"), std::string::npos) << file;
}

TEST_F(Startup, SavedDeviceAndMapAreRestored) {
  writeFile(iniPath(), "[window]\r\nHeight=500\r\nWidth=600\r\nTop=10\r\nLeft=20\r\n\r\n"
                       "[dev]\r\ndev_num=1\r\ngakki=Synth B\r\nmap=1\r\n\r\n");
  create();
  run();
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 1);
  EXPECT_EQ(editor.openPort(), PortIndex{1});
  EXPECT_EQ(editor.tone().toneMap, 1);
  // The list shows the map in use from the first frame on (it once kept
  // showing SC-8850 while the names and messages followed the saved map).
  EXPECT_EQ(window->ui.toneMapList->currentText(), "SC-55");
  EXPECT_EQ(window->width(), 600);
  EXPECT_EQ(window->height(), 500);
}

TEST_F(Startup, WindowPlacedOffEveryScreenFallsBackToDefaults) {
  writeFile(iniPath(), "[window]\r\nHeight=300\r\nWidth=300\r\nTop=-20000\r\nLeft=-20000\r\n");
  create();
  EXPECT_EQ(window->x(), 193);
  EXPECT_EQ(window->y(), 159);
  EXPECT_EQ(window->width(), 820);
}

TEST_F(Startup, EngineMessagesComeAsBoxesOneAtATime) {
  svc.setDevices({});
  create();
  run();
  ASSERT_EQ(messages, (V{"ＭＩＤＩ音源がないのでこのソフトは利用できません"}));
  EXPECT_TRUE(sched().empty()) << "the queue waits while the box is open";
  closeBox();
  run();
  EXPECT_EQ(messages.back(), "BADDEVICEID");
  closeBox();
  run();
  EXPECT_EQ(window->ui.deviceList->count(), 0);
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Startup, CloseRunsTheShutdownAndWritesTheSettingsFile) {
  createAndSettle();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(shutdownDone) << "the process waits for the shutdown sequence";
  run();
  EXPECT_EQ(sched(), (V{"t=200 long F0 41 10 42 12 40 41 22 00 5D F7", "t=300 close"}));
  EXPECT_TRUE(shutdownDone);
  EXPECT_EQ(readFile(iniPath()),
            "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
            "[dev]\r\ndev_num=0\r\ngakki=Synth A\r\nmap=4\r\n\r\n");
}

TEST_F(Startup, SignalWithABoxOpenStillShutsDownAndSaves) {
  svc.setDevices({});
  create();
  run();
  ASSERT_EQ(messages.size(), 1u);  // no device; the queue waits on the box
  window->closeUnattended();
  run();
  // The open failure that follows goes to stderr, not to a box nobody
  // would answer, and the shutdown runs to its end.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(openBoxes.empty());
  EXPECT_TRUE(shutdownDone);
  EXPECT_EQ(sched().back(), "t=2800 close =5");
  EXPECT_TRUE(std::filesystem::exists(iniPath()));
}

// Closing with no device, while start-up still tries the port: the window
// goes at once and no box beyond start-up's own two comes.
TEST_F(Startup, CloseWithNoDeviceShowsNoMoreThanStartUpsBoxes) {
  svc.setDevices({});
  create();
  run();
  closeBox();
  window->close();
  EXPECT_FALSE(window->isVisible());
  for (int guard = 0; guard < 10 && !shutdownDone; ++guard) {
    run();
    if (!openBoxes.empty()) closeBox();
  }
  EXPECT_TRUE(shutdownDone);
  EXPECT_EQ(messages, (V{"ＭＩＤＩ音源がないのでこのソフトは利用できません", "BADDEVICEID"}));
}

TEST_F(Startup, SecondCloseDoesNotRepeatTheShutdown) {
  createAndSettle();
  window->close();
  window->close();
  run();
  EXPECT_EQ(sched().size(), 2u);
}

TEST_F(Startup, RestartFindsWhatTheLastRunSaved) {
  createAndSettle();
  window->ui.toneMapList->setCurrentIndex(3);
  emit window->ui.toneMapList->activated(3);
  window->resize(640, 480);
  window->move(30, 40);
  window->close();
  run();
  window.reset();
  create();
  EXPECT_EQ(editor.tone().toneMap, 1);
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height(), 480);
  EXPECT_EQ(window->x(), 30);
  EXPECT_EQ(window->y(), 40);
}

TEST_F(Startup, UnreadableSettingsGiveDefaultsAndOneMessageNamingTheFile) {
  std::filesystem::create_directories(iniPath());  // a directory where the file should be
  create();
  run();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(iniPath().string()), std::string::npos) << messages[0];
  closeBox();
  run();
  EXPECT_EQ(window->width(), 820);
  EXPECT_EQ(editor.tone().toneMap, 4);
}

TEST_F(Startup, UnwritableSettingsGiveOneMessageAndTheProgramStillEnds) {
  createAndSettle();
  std::filesystem::create_directories(iniPath());
  window->close();
  run();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(iniPath().string()), std::string::npos) << messages[0];
  closeBox();
  run();
  EXPECT_TRUE(shutdownDone);
}

}  // namespace
}  // namespace gsod
