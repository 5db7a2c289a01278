// Peers the service tells gone at once, as JACK does: our own port, gone
// with its last peer and brought to the window's state for the next one,
// and the input's source, reopened when a source of its name is listed
// again, also when it came back before anyone looked.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/CallLog.h"
#include "support/ConnectionObserver.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
using Op = RecordingOutService::Op;

constexpr const char* kOwnPort = "gs-od-editor (virtual output)";
constexpr const char* kGsReset = "F0 41 10 42 12 40 00 7F 00 41 F7";

struct PeerGone : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out", "Module:out"}}};
  Editor editor{svc, clock.fn()};
  test::ConnectionObserver seen;

  PeerGone() {
    svc.setVirtualPort(kOwnPort);
    seen.editor = &editor;
    editor.setObserver(&seen);
    editor.input().setService(&in);
    editor.setPacing(PacingProfile::module());
    editor.startUp(EditorSettings{}, "");
    editor.input().choose("Module:out");
    run();
  }
  ~PeerGone() override { editor.setObserver(nullptr); }
  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  bool called(Op op) const {
    const auto& calls = svc.calls();
    return std::any_of(calls.begin(), calls.end(), [op](const auto& c) { return c.op == op; });
  }
};

TEST_F(PeerGone, OwnPortGoesWithItsLastPeerAndIsBroughtUpForTheNext) {
  editor.switchDevice(ListPosition{1});
  run();
  svc.clearLog();

  svc.setPeerGone(true);
  editor.refreshDevices();
  EXPECT_EQ(seen.statuses.back(), std::string("MIDI port gone: ") + kOwnPort);
  EXPECT_EQ(editor.selectedDevice(), ListPosition{});
  editor.setParameter(od::Level, 100);
  run();
  EXPECT_TRUE(test::wire(svc).empty()) << "nothing went out as sent";
  EXPECT_FALSE(called(Op::Close)) << "our port stays for its next peer";
  EXPECT_TRUE(seen.boxes.empty());

  svc.clearLog();
  svc.setPeerGone(false);
  editor.refreshDevices();
  run();
  EXPECT_EQ(seen.statuses.back(), std::string("MIDI port back and reopened: ") + kOwnPort);
  EXPECT_EQ(editor.selectedDevice(), ListPosition{1});
  EXPECT_FALSE(called(Op::Open) || called(Op::Close)) << "the peer connected to the port we have";
  const V wire = test::wire(svc);
  ASSERT_FALSE(wire.empty());
  EXPECT_EQ(wire.front(), kGsReset);
  EXPECT_NE(std::find(wire.begin(), wire.end(), test::hex(test::gsDataSet({0x40, 0x03, od::Level, 100}))),
            wire.end())
      << "the edit made meanwhile";
}

TEST_F(PeerGone, InputSourceBackBeforeAnyoneLookedIsReopened) {
  ASSERT_TRUE(in.openPort());
  in.losePeer();  // the list never changes: it came back under its name
  editor.refreshDevices();
  EXPECT_EQ(editor.connectionStatus(), "MIDI input back: Module:out") << "at once, not in queue order";
  EXPECT_TRUE(in.isOpen());
  EXPECT_FALSE(in.peerGone()) << "opened anew";
}

TEST_F(PeerGone, InputSaysGoneAndBackWhenItsServerEndsAndReturns) {
  in.dropPort();
  in.setPorts({});
  editor.refreshDevices();
  EXPECT_EQ(editor.connectionStatus(), "MIDI input gone: Module:out");
  in.setPorts({"Module:out"});
  editor.refreshDevices();
  EXPECT_EQ(editor.connectionStatus(), "MIDI input back: Module:out");
  EXPECT_TRUE(in.isOpen());
}

}  // namespace
}  // namespace gsod
