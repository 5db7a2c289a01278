#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>
#include <sstream>

#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Startup = test::MainWindowFixture;
using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

using test::readFile;
using test::writeFile;

TEST_F(Startup, SendsGsResetThenEffectTypeWithTheirWaits) {
  create();
  EXPECT_TRUE(svc.calls().size() > 0);
  EXPECT_TRUE(sched().empty()) << "nothing touches the port before the event loop runs";
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7"}));
  EXPECT_EQ(clock.ms(), 200) << "the effect type's 100 ms wait ends the sequence";
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(window->ui.toneNameEdit->text().isEmpty()) << "start-up sends no tone selection";
}

TEST_F(Startup, StartValuesAreInPlaceBeforeAnyHandlerRuns) {
  create();
  EXPECT_EQ(editor.playKeys().currentNote(), 60);
  EXPECT_EQ(editor.tone(), (ToneSelection{1, 0, 4, 64}));
  EXPECT_EQ(editor.devices().names.size(), 2u);
}

TEST_F(Startup, FirstRunGeometryAndDevice) {
  create();
  EXPECT_EQ(window->width(), 820);
  EXPECT_EQ(window->height(), 700);
  EXPECT_EQ(window->x(), 193);
  EXPECT_EQ(window->y(), 159);
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 0);
  EXPECT_EQ(window->ui.deviceList->count(), 2);
  EXPECT_EQ(window->ui.toneMapList->currentText(), "SC-8850");
}

TEST_F(Startup, SavedDeviceAndMapAreRestored) {
  writeFile(iniPath(), "[window]\r\nHeight=500\r\nWidth=600\r\nTop=10\r\nLeft=20\r\n\r\n"
                       "[dev]\r\ndev_num=1\r\ngakki=Synth B\r\nmap=1\r\n\r\n");
  create();
  run();
  EXPECT_EQ(window->ui.deviceList->currentIndex(), 1);
  EXPECT_EQ(editor.openDeviceId(), 1);
  EXPECT_EQ(editor.tone().toneMap, 1);
  EXPECT_EQ(window->ui.toneMapList->currentText(), "SC-8850") << "the list does not follow map";
  EXPECT_EQ(window->width(), 600);
  EXPECT_EQ(window->height(), 500);
  EXPECT_EQ(sched().front(), "t=0 open 1");
}

TEST_F(Startup, SavedMapOutsideTheTableIsHeldToTheNearestColumn) {
  for (const auto& [saved, held] : {std::pair{"-3", 0}, {"0", 0}, {"9", 4}, {"2", 2}}) {
    writeFile(iniPath(), std::string("[dev]\r\nmap=") + saved + "\r\n");
    create();
    EXPECT_EQ(editor.tone().toneMap, held) << saved;
  }
}

TEST_F(Startup, WindowPlacedOffEveryScreenFallsBackToDefaults) {
  writeFile(iniPath(), "[window]\r\nHeight=300\r\nWidth=300\r\nTop=-20000\r\nLeft=-20000\r\n");
  create();
  EXPECT_EQ(window->x(), 193);
  EXPECT_EQ(window->y(), 159);
  EXPECT_EQ(window->width(), 820);
}

TEST_F(Startup, NoDeviceShowsBothMessagesAndTheWindowStillWorks) {
  svc.setDevices({});
  create();
  run();
  ASSERT_EQ(messages, (V{"ＭＩＤＩ音源がないのでこのソフトは利用できません"}));
  EXPECT_TRUE(sched().empty()) << "the queue waits while the box is open";
  closeBox();
  run();
  EXPECT_EQ(messages.back(), "BADDEVICEID");
  EXPECT_EQ(clock.ms(), 2500);
  closeBox();
  run();
  EXPECT_EQ(window->ui.deviceList->count(), 0);
  // The two exclusive messages still go to the unopened port, and fail.
  EXPECT_EQ(sched().back(), "t=2600 long F0 41 10 42 12 40 03 00 11 03 29 F7 =5");
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Startup, FailedOpenMessageFollowsTheLastResult) {
  svc.script(Op::Open, {MidiResult::Allocated, MidiResult::Allocated, MidiResult::Allocated,
                        MidiResult::Allocated, MidiResult::Allocated, MidiResult::LastError});
  create();
  run();
  EXPECT_EQ(messages, (V{"LASTERROR"}));
}

TEST_F(Startup, CloseSendsAssignOffClosesThePortAndWritesTheSettings) {
  startAndSettle();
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

TEST_F(Startup, CloseWhileStepsAreQueuedRunsThemFirst) {
  create();
  window->close();
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                        "t=200 long F0 41 10 42 12 40 41 22 00 5D F7", "t=300 close"}));
  EXPECT_TRUE(shutdownDone);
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

TEST_F(Startup, SecondCloseDoesNotRepeatTheShutdown) {
  startAndSettle();
  window->close();
  window->close();
  run();
  EXPECT_EQ(sched().size(), 2u);
}

TEST_F(Startup, RestartFindsWhatTheLastRunSaved) {
  startAndSettle();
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
  startAndSettle();
  std::filesystem::create_directories(iniPath());
  window->close();
  run();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(iniPath().string()), std::string::npos) << messages[0];
  EXPECT_FALSE(shutdownDone);
  closeBox();
  run();
  EXPECT_TRUE(shutdownDone);
}

}  // namespace
}  // namespace gsod
