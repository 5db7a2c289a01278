// The engine listening: the input chosen by name and followed while ports
// come and go, what arrives shown in the monitor, and effect messages
// from the input taken into the window without being sent back.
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
using test::gsDataSet;
using test::hexBytes;

constexpr std::int64_t kUsPerMs = 1000;

struct EditorInput : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out", "Module:out"}}};
  Editor editor{svc, clock.fn()};
  test::ConnectionObserver seen;

  EditorInput() {
    seen.editor = &editor;
    editor.setObserver(&seen);
    editor.input().setService(&in);
    // What passes on to the output is another test's business.
    editor.input().setThruMode(ThruMode::Off);
    editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    editor.input().choose("Module:out");
    run();
    svc.clearLog();
  }
  ~EditorInput() override { editor.setObserver(nullptr); }

  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  // Bytes arrive at the input and the editor takes them.
  void arrive(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(in.inject(bytes));
    editor.input().receive();
  }
  void later(int ms) { clock.nowUs += ms * kUsPerMs; }
};

TEST_F(EditorInput, ChosenSourceOpensAfterTheOutputAndIsFollowedByName) {
  EXPECT_EQ(editor.input().names(), (V{"Keys:out", "Module:out"}));
  EXPECT_EQ(editor.input().chosen(), "Module:out");
  ASSERT_TRUE(in.openPort());
  EXPECT_EQ(in.openPort()->value, 1);

  in.setPorts({"Keys:out"});
  editor.refreshDevices();
  run();
  EXPECT_FALSE(in.isOpen());
  EXPECT_EQ(editor.connectionStatus(), "MIDI input gone: Module:out");
  in.setPorts({"Module:out", "Keys:out"});
  editor.refreshDevices();
  run();
  ASSERT_TRUE(in.openPort());
  EXPECT_EQ(in.openPort()->value, 0) << "found again by name, wherever it is listed";
  EXPECT_EQ(editor.connectionStatus(), "MIDI input back: Module:out");
  EXPECT_TRUE(test::schedule(svc).empty()) << "the output is not touched";

  editor.input().choose("");
  run();
  EXPECT_FALSE(in.isOpen());
  EXPECT_EQ(editor.input().chosen(), "");
}

TEST_F(EditorInput, MissingSourceSaysSoAndOpensNothing) {
  editor.input().choose("Gone:out");
  run();
  EXPECT_FALSE(in.isOpen());
  EXPECT_EQ(editor.connectionStatus(), "MIDI input could not be opened: Gone:out");
}

TEST_F(EditorInput, MonitorMarksWhatCameInAndWhatWasDropped) {
  const MonitorLog& log = editor.monitor().log();
  const std::size_t first = log.size();
  arrive(hexBytes("40"));              // a data byte with no status before it
  arrive(hexBytes("90 3C 64 3E 64"));  // running status
  arrive(hexBytes("F0 41"));           // a SysEx cut short by the next status
  arrive(hexBytes("90 3C 00"));
  ASSERT_EQ(log.size() - first, 5u);
  V lines;
  for (std::size_t i = first; i < log.size(); ++i) {
    EXPECT_TRUE(log.at(i).incoming);
    lines.push_back(log.at(i).hex + " | " + log.at(i).meaning);
  }
  EXPECT_EQ(lines, (V{"40 | Dropped, data bytes with no status: 1 bytes",
                      "90 3C 64 | Note on 60 vel 100", "90 3E 64 | Note on 62 vel 100",
                      "F0 41 | Dropped, exclusive message cut short: 2 bytes",
                      "90 3C 00 | Note on 60 vel 0"}));
  EXPECT_NE(MonitorLog::lineText(log.at(first + 1)).find(" ms  IN  90 3C 64"), std::string::npos);
  EXPECT_FALSE(log.at(first - 1).incoming) << "what went out is not marked";
}

TEST_F(EditorInput, EffectMessagesFromTheInputChangeTheWindowWithoutBeingSentBack) {
  arrive(gsDataSet({0x40, 0x03, od::Od1Drive, 0x10}));
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 0x10);
  arrive(gsDataSet({0x40, 0x41, 0x22, 0x01}));  // part 1's assign
  EXPECT_TRUE(editor.sound().assigned(GsPart(1)));
  // One message may set several bytes: OD1 Pan, OD1 Level.
  arrive(gsDataSet({0x40, 0x03, od::Od1Pan, 0x20, 0x30}));
  EXPECT_EQ(editor.sound().value(od::Od1Pan), 0x20);
  EXPECT_EQ(editor.sound().value(od::Od1Level), 0x30);
  run();
  EXPECT_TRUE(svc.calls().empty()) << "nothing goes back to the module";
}

// The module told us a value while a message of ours for the same setting
// still waited its turn: that message must not undo it on the module.
TEST_F(EditorInput, AFollowedValueIsNotUndoneByOurOwnMessageStillWaiting) {
  editor.setParameter(od::Level, 10);  // waits 300 ms before it goes
  editor.setPartAssigned(GsPart(8), true);
  arrive(gsDataSet({0x40, 0x03, od::Level, 50}));
  arrive(gsDataSet({0x40, 0x48, 0x22, 0x00}));
  EXPECT_EQ(editor.sound().value(od::Level), 50);
  EXPECT_FALSE(editor.sound().assigned(GsPart(8)));
  run();
  const V sent = test::wire(svc);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(std::count(sent.begin(), sent.end(), test::hex(gsDataSet({0x40, 0x03, od::Level, 10}))), 0)
      << "the waiting value took the followed one";
  EXPECT_EQ(sent.back(), test::hex(gsDataSet({0x40, 0x48, 0x22, 0x00})))
      << "the assign the module reported goes after ours";
}

TEST_F(EditorInput, WithThruTheMessageGoesOnAsItCameAndOnlyOnce) {
  editor.input().setThruMode(ThruMode::Part);
  const std::vector<std::uint8_t> message = gsDataSet({0x40, 0x03, od::Od1Drive, 0x10});
  arrive(message);
  run();
  EXPECT_EQ(editor.sound().value(od::Od1Drive), 0x10);
  EXPECT_EQ(test::wire(svc), (V{test::hex(message)}))
      << "a sequencer playing through reaches the module; the window adds nothing of its own";
}

TEST_F(EditorInput, WhatIsNotOursOrNotWellFormedChangesNothing) {
  const EffectSound before = editor.sound();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> badSum = gsDataSet({0x40, 0x03, od::Od1Drive, 0x10});
  badSum[badSum.size() - 2] ^= 1;
  const std::vector<Case> cases{
      {"another device", gsDataSet({0x40, 0x03, od::Od1Drive, 0x10}, 0x11)},
      {"bad checksum", badSum},
      {"outside the effect", gsDataSet({0x40, 0x01, 0x30, 0x05})},
      {"out of the setting's range", gsDataSet({0x40, 0x03, od::Od1Select, 0x7F})},
      {"a type this program does not know", gsDataSet({0x40, 0x03, 0x00, 0x7F, 0x01})},
  };
  for (const Case& c : cases) {
    arrive(c.bytes);
    EXPECT_EQ(editor.sound(), before) << c.what;
  }
  EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(EditorInput, TypeFromTheInputLoadsItsDefaultsAndKeepsTheParts) {
  editor.setAssigned(true);
  run();
  svc.clearLog();
  arrive(gsDataSet({0x40, 0x03, 0x00, 0x11, 0x00}));  // Hexa Chorus
  EXPECT_EQ(editor.sound().type(), 0x1100);
  EXPECT_EQ(editor.sound(), [&] {
    EffectSound s = EffectSound::initial(*editor.catalog().find(0x1100), editor.catalog());
    s.setAssigned(GsPart(1), true);
    return s;
  }());
  run();
  EXPECT_TRUE(svc.calls().empty());
}

TEST_F(EditorInput, ABurstIsOneUndoStepAndUndoBringsTheModuleBack) {
  const int before = editor.sound().value(od::Level);
  for (int v = 10; v <= 14; ++v) {
    arrive(gsDataSet({0x40, 0x03, od::Level, static_cast<std::uint8_t>(v)}));
    later(100);
  }
  later(600);
  arrive(gsDataSet({0x40, 0x03, od::Level, 0x20}));
  ASSERT_EQ(editor.history().undoCount(), 2u) << "a pause starts another step";

  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(editor.sound().value(od::Level), 14);
  run();
  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(editor.sound().value(od::Level), before);
  run();
  EXPECT_EQ(test::wire(svc), (V{test::hex(gsDataSet({0x40, 0x03, od::Level, 14})),
                                test::hex(gsDataSet({0x40, 0x03, od::Level,
                                                     static_cast<std::uint8_t>(before)}))}))
      << "undo sends the module back to what the window shows";
}

TEST_F(EditorInput, FollowOffLeavesTheWindowAlone) {
  editor.input().setFollow(false);
  const EffectSound before = editor.sound();
  const std::size_t lines = editor.monitor().log().size();
  arrive(gsDataSet({0x40, 0x03, od::Od1Drive, 0x10}));
  EXPECT_EQ(editor.sound(), before);
  EXPECT_EQ(editor.monitor().log().size(), lines + 1) << "the monitor still shows it";
}

// An incoming setting is named by the type the input set, else by the
// window's; what the window cannot show is marked and said.
TEST_F(EditorInput, WhatCannotBeFollowedSaysSoInTheMonitorAndTheStatusLine) {
  struct Status : test::ConnectionObserver {
    std::vector<std::string> notes;
    void statusNote(const std::string& text) override { notes.push_back(text); }
  } status;
  status.editor = &editor;
  editor.setObserver(&status);
  editor.setEffectType(0x0140);  // Hexa Chorus
  run();
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string meaning;
    bool followed;
  } cases[] = {
      {"no type from the input yet: the window's", gsDataSet({0x40, 0x03, 0x05, 100}), "Depth = 100", true},
      {"the input's own type", gsDataSet({0x40, 0x03, 0x00, 0x01, 0x72}), "EFX type Lo-Fi 1", true},
      {"named by the input's type", gsDataSet({0x40, 0x03, 0x03, 2}), "Pre Filter = 3", true},
      {"out of that type's range", gsDataSet({0x40, 0x03, 0x03, 9}),
       "Pre Filter = 9; not followed: out of range for Lo-Fi 1", false},
      {"an unknown type", gsDataSet({0x40, 0x03, 0x00, 0x7F, 0x01}),
       "EFX type 7F 01; not followed: unknown type 7F 01", false},
  };
  for (const auto& c : cases) {
    const EffectSound before = editor.sound();
    const std::size_t notes = status.notes.size();
    arrive(c.bytes);
    const MonitorLog& log = editor.monitor().log();
    EXPECT_EQ(log.at(log.size() - 1).meaning, c.meaning) << c.what;
    EXPECT_EQ(editor.sound() != before, c.followed) << c.what;
    if (c.followed) {
      EXPECT_EQ(status.notes.size(), notes) << c.what;
    } else {
      ASSERT_EQ(status.notes.size(), notes + 1) << c.what;
      EXPECT_NE(status.notes.back().find("The module may now differ from the window."), std::string::npos);
    }
  }
  editor.setObserver(&seen);
}

}  // namespace
}  // namespace gsod
