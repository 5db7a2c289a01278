// Ports that come and go under the engine: the list follows them, the
// chosen entry is kept by name, a gone port shows a status and no box per
// send, and a port that comes back is reopened and sent everything.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/Editor.h"
#include "support/CallLog.h"
#include "support/ConnectionObserver.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;

using Recorder = test::ConnectionObserver;

struct HotPlug : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  Recorder seen;

  HotPlug() {
    seen.editor = &editor;
    editor.setObserver(&seen);
    editor.setPacing(PacingProfile::module());
    editor.startUp(EditorSettings{}, "");  // opens "Synth A"
    run();
    editor.setParameter(od::Od1Drive, 90);
    run();
    svc.clearLog();
    seen.listChanges = 0;
  }
  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  void replug(std::vector<std::optional<std::string>> devices) {
    svc.setDevices(std::move(devices));
    editor.refreshDevices();
    run();
  }
  V ops() const {
    V out;
    for (const std::string& line : test::schedule(svc)) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
};

TEST_F(HotPlug, OtherPortsComingAndGoingKeepTheChoiceByName) {
  replug({"New X", "Synth B", "Synth A"});
  EXPECT_EQ(editor.devices().names, (V{"New X", "Synth B", "Synth A"}));
  EXPECT_EQ(editor.selectedDevice(), ListPosition{2});
  EXPECT_EQ(editor.openPort(), PortIndex{2}) << "a later reopen finds the same port";
  EXPECT_EQ(seen.listChanges, 1);
  replug({"New X", "Synth B", "Synth A"});
  EXPECT_EQ(seen.listChanges, 1) << "an unchanged list is not shown again";
  EXPECT_TRUE(ops().empty()) << "nothing goes to the port";
  EXPECT_TRUE(seen.statuses.empty());
}

TEST_F(HotPlug, GonePortShowsAStatusAndNoBoxPerSend) {
  replug({"Synth B"});
  EXPECT_EQ(seen.statuses, (V{"MIDI port gone: Synth A"}));
  EXPECT_EQ(editor.selectedDevice(), ListPosition{-1});
  EXPECT_EQ(ops(), (V{"close"}));
  for (int v = 1; v <= 3; ++v) {
    editor.setParameter(od::Level, v);
    run();
  }
  EXPECT_TRUE(seen.boxes.empty());
  const MonitorLog& log = editor.monitor().log();
  EXPECT_EQ(log.at(log.size() - 1).failure, "error3") << "the monitor still lists the failure";

  EditorSettings saved;
  editor.storeSettings(saved);
  EXPECT_EQ(saved.deviceName, "Synth A") << "the next start looks for it again";
}

TEST_F(HotPlug, PortBackUnderItsNameIsReopenedWithTheSwitchSequenceAndTheWholeSound) {
  replug({"Synth B"});
  editor.setAssigned(true);
  run();
  svc.clearLog();
  replug({"Synth B", "Synth C", "Synth A"});
  EXPECT_EQ(seen.statuses, (V{"MIDI port gone: Synth A", "MIDI port back and reopened: Synth A"}));
  EXPECT_EQ(editor.selectedDevice(), ListPosition{2});
  EXPECT_EQ(ops().front(), "close =5") << "the port that went";
  EXPECT_EQ(ops()[1], "open 2");
  // The module that comes back holds nothing of ours: the reset, then the
  // whole sound (the type, every parameter in address order, the assign),
  // the tone.
  V want{"F0 41 10 42 12 40 00 7F 00 41 F7", "F0 41 10 42 12 40 03 00 11 03 29 F7"};
  for (std::uint8_t offset : od::kRowsByAddress) {
    const auto value = static_cast<std::uint8_t>(editor.sound().value(offset));
    want.push_back(test::hex(test::gsDataSet({0x40, 0x03, offset, value})));
  }
  for (const char* m : {"F0 41 10 42 12 40 41 22 01 5C F7", "B0 0A 40", "B0 20 04", "B0 00 00", "C0 00"})
    want.push_back(m);
  EXPECT_EQ(test::wire(svc), want);
  EXPECT_NE(std::find(want.begin(), want.end(), "F0 41 10 42 12 40 03 04 5A 5F F7"), want.end())
      << "the drive at 90";
  // Sends work and fail loudly again.
  svc.scriptAlways(RecordingOutService::Op::Long, MidiResult::NotReady);
  editor.setParameter(od::Level, 5);
  run();
  EXPECT_EQ(seen.boxes, (V{"error1"}));
}

TEST_F(HotPlug, AutoReconnectOffOnlySaysThePortIsBack) {
  editor.setAutoReconnect(false);
  replug({"Synth B"});
  svc.clearLog();
  replug({"Synth A", "Synth B"});
  EXPECT_EQ(seen.statuses.back(), "MIDI port back (auto-reconnect is off): Synth A");
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(editor.selectedDevice(), ListPosition{0});
}

TEST_F(HotPlug, APickInTheListClearsTheStatusAndRunsTheUsualSwitch) {
  replug({"Synth B"});
  svc.clearLog();
  editor.switchDevice(ListPosition{0});
  run();
  EXPECT_EQ(seen.statuses.back(), "");
  EXPECT_EQ(ops().front(), "short B9 78 00 =5") << "the old port is closed already";
  EXPECT_EQ(ops()[2], "open 0");
  replug({"Synth B", "Synth A"});
  EXPECT_EQ(seen.statuses.back(), "") << "Synth A is no longer the chosen port";
}

TEST_F(HotPlug, ReadingsCoalesceAndWaitForTheSwitch) {
  editor.switchDevice(ListPosition{1});
  svc.setDevices({"Synth B"});
  editor.refreshDevices();
  editor.refreshDevices();
  run();
  // The reading ran after the switch: "Synth B" was chosen and is still there.
  EXPECT_EQ(seen.listChanges, 1);
  EXPECT_EQ(editor.selectedDevice(), ListPosition{0});
  EXPECT_TRUE(seen.statuses.empty());
  EXPECT_EQ(editor.openPort(), PortIndex{0});
}

TEST_F(HotPlug, NoReadingAfterShutdownStarts) {
  editor.shutDown(nullptr);
  svc.setDevices({"Synth B"});
  editor.refreshDevices();
  run();
  EXPECT_TRUE(seen.statuses.empty());
}

// The saved port is missing at start-up: another stands in, the status
// says so, and the settings keep the user's choice. When the saved port
// appears the engine moves to it with the switch sequence; a pick in the
// list before that makes the pick the choice instead.
struct SavedPortMissing : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  Recorder seen;

  SavedPortMissing() {
    seen.editor = &editor;
    editor.setObserver(&seen);
    EditorSettings saved;
    saved.deviceName = "Synth A";
    saved.deviceId = 1;
    editor.startUp(saved, "");
    run();
  }
  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  EditorSettings stored() const {
    EditorSettings s;
    editor.storeSettings(s);
    return s;
  }
};

TEST_F(SavedPortMissing, StandInIsNotSavedAndTheSavedPortIsMovedToWhenItComes) {
  EXPECT_EQ(editor.openPort(), PortIndex{0});
  EXPECT_EQ(seen.statuses, (V{"MIDI port Synth A is missing: using Synth B until it comes back"}));
  EXPECT_EQ(stored().deviceName, "Synth A");
  EXPECT_EQ(stored().deviceId, 1);

  svc.clearLog();
  svc.setDevices({"Synth B", "Synth A"});
  editor.refreshDevices();
  run();
  EXPECT_EQ(seen.statuses.back(), "MIDI port Synth A is back: moved to it");
  EXPECT_EQ(editor.selectedDevice(), ListPosition{1});
  EXPECT_EQ(svc.openDevice(), 1u);
  const V wire = test::wire(svc);
  ASSERT_GE(wire.size(), 3u);
  EXPECT_EQ(wire[0], "B9 78 00") << "the switch sequence";
  EXPECT_EQ(wire[1], "F0 41 10 42 12 40 00 7F 00 41 F7");
  EXPECT_EQ(stored().deviceName, "Synth A");
  EXPECT_EQ(stored().deviceId, 1);
}

TEST_F(SavedPortMissing, APickInTheListBecomesTheChoice) {
  editor.switchDevice(ListPosition{0});
  run();
  EXPECT_EQ(stored().deviceName, "Synth B");
  svc.clearLog();
  svc.setDevices({"Synth B", "Synth A"});
  editor.refreshDevices();
  run();
  EXPECT_EQ(editor.selectedDevice(), ListPosition{0}) << "no move after the user's pick";
  EXPECT_TRUE(test::wire(svc).empty());
}

// Our own port is the last entry; picking it opens it like any device.
TEST(VirtualPort, LastEntryOpensOurOwnPort) {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  svc.setVirtualPort("gs-od-editor (virtual output)");
  Editor editor{svc, clock.fn()};
  editor.startUp(EditorSettings{}, "");
  ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
  EXPECT_EQ(editor.devices().names, (V{"Synth A", "gs-od-editor (virtual output)"}));
  EXPECT_EQ(editor.selectedDevice(), ListPosition{0}) << "a first run still opens the first real port";
  editor.switchDevice(ListPosition{1});
  ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
  EXPECT_EQ(svc.openDevice(), RecordingOutService::kVirtualDevice);
  EXPECT_EQ(test::wire(svc).back(), "C0 00");

  EditorSettings saved;
  editor.storeSettings(saved);
  EXPECT_EQ(saved.deviceName, "gs-od-editor (virtual output)");

  Editor next{svc, clock.fn()};
  next.startUp(saved, "");
  ASSERT_TRUE(test::runQueueToEnd(next.queue(), clock));
  EXPECT_EQ(next.selectedDevice(), ListPosition{1}) << "the next start comes back to it";
  EXPECT_EQ(next.openPort(), PortIndex::ownPort());
}

}  // namespace
}  // namespace gsod
