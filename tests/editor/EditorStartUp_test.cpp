// Start-up and shutdown of the engine: what goes on the wire, the waits,
// the messages, and the settings it hands back to be saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "support/EditorFixture.h"

namespace gsod {
namespace {

using EditorStartUp = test::EditorFixture;
using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

const std::string kNoDevice = "ＭＩＤＩ音源がないのでこのソフトは利用できません";

TEST_F(EditorStartUp, SendsGsResetThenEffectTypeWithTheirWaits) {
  editor.startUp({}, {});
  EXPECT_TRUE(svc.calls().empty()) << "not even the device list is read before the queue runs";
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7"}));
  EXPECT_EQ(clock.ms(), 200) << "the effect type's 100 ms wait ends the sequence";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(observer.toneChanges, 0) << "start-up sends no tone selection";
}

TEST_F(EditorStartUp, StartValuesAreInPlaceBeforeTheQueueRunsAndTheDevicesOnceItDoes) {
  editor.startUp({}, {});
  EXPECT_EQ(editor.playKeys().currentNote(), 60);
  EXPECT_EQ(editor.tone(), (ToneSelection{1, 0, 4, 64}));
  EXPECT_TRUE(editor.devices().names.empty());
  EXPECT_EQ(observer.deviceChanges, 0);
  queue.pump();
  EXPECT_EQ(editor.devices().names, (V{"Synth A", "Synth B"}));
  EXPECT_EQ(editor.selectedDevice(), ListPosition{0});
  EXPECT_EQ(observer.deviceChanges, 1);
}

TEST_F(EditorStartUp, WhatTheUserDoesBeforeTheQueueRunsGoesBehindTheStartUp) {
  editor.startUp({}, {});
  editor.setAssigned(true);
  editor.keyDown('A', false);
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                        "t=200 long F0 41 10 42 12 40 41 22 01 5C F7", "t=300 short B0 0A 40",
                        "t=300 short B0 20 04", "t=300 short B0 00 00", "t=300 short C0 00",
                        "t=300 short 90 30 64"}));
}

TEST_F(EditorStartUp, ServiceStillReadyingItsApisDelaysTheWholeSequenceAndChangesNoWait) {
  svc.setPrepareMs(50);
  editor.startUp({}, {});
  editor.setAssigned(true);
  run();
  EXPECT_EQ(sched(), (V{"t=50 open 0", "t=50 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=150 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                        "t=250 long F0 41 10 42 12 40 41 22 01 5C F7"}));
  EXPECT_EQ(svc.calls().front().atUs, 50'000) << "nothing is listed before the service is ready";
}

TEST_F(EditorStartUp, SavedDeviceAndMapAreRestored) {
  EditorSettings saved;
  saved.deviceId = 1;
  saved.deviceName = "Synth B";
  saved.toneMap = 1;
  editor.startUp(saved, {});
  run();
  EXPECT_EQ(editor.selectedDevice(), ListPosition{1});
  EXPECT_EQ(editor.openPort(), PortIndex{1});
  EXPECT_EQ(editor.tone().toneMap, 1);
  EXPECT_EQ(sched().front(), "t=0 open 1");
}

TEST_F(EditorStartUp, NoDeviceShowsBothMessagesAndTheEngineStillWorks) {
  svc.setDevices({});
  editor.startUp({}, {});
  run();
  ASSERT_EQ(messages, (V{kNoDevice}));
  EXPECT_TRUE(sched().empty()) << "the queue waits while the box is open";
  closeBox();
  run();
  EXPECT_EQ(messages.back(), "BADDEVICEID");
  EXPECT_EQ(clock.ms(), 2500);
  closeBox();
  run();
  EXPECT_TRUE(editor.devices().names.empty());
  // The two exclusive messages still go to the unopened port, and fail.
  EXPECT_EQ(sched().back(), "t=2600 long F0 41 10 42 12 40 03 00 11 03 29 F7 =5");
  EXPECT_EQ(messages.size(), 2u);
}

// With no port at all the status line says what to do for as long as
// there is none; a port that comes is listed for the user to pick, and
// one picked that goes again is named instead.
TEST_F(EditorStartUp, NoPortAtAllIsSaidUntilOneComes) {
  const std::string noPorts =
      "No MIDI output port: connect a MIDI interface or install its driver, then pick it under Port";
  svc.setDevices({});
  editor.startUp({}, {});
  run();
  closeBox();
  run();
  closeBox();
  run();
  EXPECT_EQ(editor.connectionStatus(), noPorts);
  svc.setDevices({"USB MIDI"});
  editor.refreshDevices();
  run();
  EXPECT_EQ(editor.devices().names, (V{"USB MIDI"}));
  EXPECT_EQ(editor.connectionStatus(), "");
  editor.switchDevice(ListPosition{0});
  run();
  svc.setDevices({});
  editor.refreshDevices();
  run();
  EXPECT_EQ(editor.connectionStatus(), "MIDI port gone: USB MIDI");
}

TEST_F(EditorStartUp, SettingsErrorIsShownAfterTheNoDeviceMessageBeforeThePortOpens) {
  svc.setDevices({});
  editor.startUp({}, "cannot read the settings");
  run();
  closeBox();
  run();
  EXPECT_EQ(messages, (V{kNoDevice, "cannot read the settings"}));
  EXPECT_TRUE(sched().empty());
}

TEST_F(EditorStartUp, FailedOpenMessageFollowsTheLastResult) {
  svc.script(Op::Open, {MidiResult::Allocated, MidiResult::Allocated, MidiResult::Allocated,
                        MidiResult::Allocated, MidiResult::Allocated, MidiResult::LastError});
  editor.startUp({}, {});
  run();
  EXPECT_EQ(messages, (V{"LASTERROR"}));
}

// ---- shutdown ----

// The settings as the window saves them: the engine's part stored into
// what was loaded, written to `ini`. Notes whether the port was closed.
struct EditorShutDown : test::EditorFixture {
  EditorSettings settings;
  IniFile ini;
  bool portOpenAtSave = true;
  std::string saveError;

  void shutDown() {
    editor.shutDown([this] {
      portOpenAtSave = svc.isOpen();
      editor.storeSettings(settings);
      settings.save(ini);
      return saveError;
    });
  }
};

TEST_F(EditorShutDown, SendsAssignOffClosesThePortThenSavesTheSettings) {
  startAndSettle();
  shutDown();
  EXPECT_FALSE(shutdownDone) << "the process waits for the shutdown sequence";
  run();
  EXPECT_EQ(sched(), (V{"t=200 long F0 41 10 42 12 40 41 22 00 5D F7", "t=300 close"}));
  EXPECT_TRUE(shutdownDone);
  EXPECT_FALSE(portOpenAtSave);
  EXPECT_EQ(ini.serialize(),
            "[window]\r\nHeight=700\r\nWidth=820\r\nTop=159\r\nLeft=193\r\n\r\n"
            "[dev]\r\ndev_num=0\r\ngakki=Synth A\r\nmap=4\r\n\r\n");
}

// Attached to a running setup: start-up opens the port and sends nothing;
// the first message is the user's first change; quitting leaves the
// effect on the parts that have it.
TEST_F(EditorShutDown, AttachedStartAndQuitSendOnlyWhatTheUserChanges) {
  editor.setResetOnStart(false);
  editor.setEffectOffOnQuit(false);
  editor.startUp({}, {});
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0"}));
  editor.setAssigned(true);
  editor.keyDown('A', false);
  shutDown();
  run();
  EXPECT_EQ(test::wire(svc), (V{"F0 41 10 42 12 40 41 22 01 5C F7", "B0 0A 40", "B0 20 04", "B0 00 00",
                                "C0 00", "90 30 64", "80 30 7F"}))
      << "the user's assign, the note and its end; no assign off";
  EXPECT_TRUE(shutdownDone);
}

TEST_F(EditorShutDown, StepsStillQueuedRunFirst) {
  editor.startUp({}, {});
  shutDown();
  run();
  EXPECT_EQ(sched(), (V{"t=0 open 0", "t=0 long F0 41 10 42 12 40 00 7F 00 41 F7",
                        "t=100 long F0 41 10 42 12 40 03 00 11 03 29 F7",
                        "t=200 long F0 41 10 42 12 40 41 22 00 5D F7", "t=300 close"}));
  EXPECT_TRUE(shutdownDone);
}

TEST_F(EditorShutDown, HeldNotesEndBeforeTheAssignOff) {
  startAndSettle();
  editor.keyDown('A', false);
  settle();
  shutDown();
  run();
  EXPECT_EQ(test::wire(svc), (V{"80 30 7F", "F0 41 10 42 12 40 41 22 00 5D F7"}));
}

TEST_F(EditorShutDown, SaveErrorIsShownAndTheEndWaitsForIt) {
  startAndSettle();
  saveError = "cannot write the settings";
  shutDown();
  run();
  EXPECT_EQ(messages, (V{"cannot write the settings"}));
  EXPECT_FALSE(shutdownDone);
  closeBox();
  run();
  EXPECT_TRUE(shutdownDone);
}

}  // namespace
}  // namespace gsod
