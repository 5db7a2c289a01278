// Following what the module is told from elsewhere: a followed message
// reaches the module once, a type change keeps the common settings however
// it comes, and a GS reset arriving leaves the window as the reset leaves
// the module. A small module here takes what reaches it (from us, or
// straight from a sequencer) from the message formats alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "patch/EffectDataCollector.h"
#include "support/CallLog.h"
#include "support/ConnectionObserver.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"
#include "support/ReaderRig.h"

namespace gsod {
namespace {

using V = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;
using Op = RecordingOutService::Op;
using test::effectAt;
using test::gsDataSet;

constexpr std::uint16_t kOd = 0x1103;
constexpr std::uint16_t kHexaChorus = 0x0140;
constexpr int kArrivalGapMs = 50;
constexpr int kReplyDelayMs = 10;
// 40 03 17..1F: what a type message leaves as it was.
constexpr std::uint8_t kCommons[] = {od::ToReverb,      od::ToChorus,       od::ToDelay,
                                     od::ControlSource1, od::ControlDepth1, od::ControlSource2,
                                     od::ControlDepth2,  od::SendEq};

Bytes typeMessage(std::uint16_t type) {
  return gsDataSet(
      {0x40, 0x03, 0x00, static_cast<std::uint8_t>(type >> 8), static_cast<std::uint8_t>(type & 0xFF)});
}
Bytes setting(std::uint8_t offset, std::uint8_t value) { return gsDataSet({0x40, 0x03, offset, value}); }
Bytes gsReset() { return gsDataSet({0x40, 0x00, 0x7F, 0x00}); }

struct EditorFollow : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {"Module:out"}}};
  Editor editor{svc, clock.fn()};
  test::ConnectionObserver seen;
  // What the module holds, and how many of our calls it has taken.
  test::ModuleImage module;
  std::size_t taken = 0;

  EditorFollow() {
    seen.editor = &editor;
    editor.setObserver(&seen);
    editor.input().setService(&in);
    editor.input().setThruMode(ThruMode::Off);
    editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    editor.input().choose("Module:out");
    run();
    svc.clearLog();
    taken = 0;
  }
  ~EditorFollow() override { editor.setObserver(nullptr); }

  void run() {
    ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
    takeOurs();
  }
  void arrive(const Bytes& bytes) {
    ASSERT_TRUE(in.inject(bytes));
    editor.input().receive();
  }
  // A sequencer talks to the module and to our input at once.
  void sequencerSends(const Bytes& bytes) {
    moduleTakes(bytes);
    arrive(bytes);
  }

  // The module: a GS reset puts the effect block to its power-on values
  // (Thru, sends 40/0/0, sources off, depths 40h, send EQ on) and every
  // assign off; the type message loads parameters 1..20 (03..16), the
  // OD1/OD2 data sheet's or zeros, and nothing else.
  void moduleTakes(const Bytes& m) {
    if (m.size() < 11 || m[0] != 0xF0 || m[4] != 0x12) return;
    const GsAddress at(m[5], m[6], m[7]);
    if (at == GsAddress(0x40, 0x00, 0x7F)) {
      module.clear();
      const std::pair<std::uint8_t, std::uint8_t> powerOn[] = {
          {0x00, 0}, {0x01, 0},    {0x17, 40}, {0x18, 0},    {0x19, 0},
          {0x1B, 0}, {0x1C, 0x40}, {0x1D, 0},  {0x1E, 0x40}, {0x1F, 1}};
      for (auto [offset, value] : powerOn) module[effectAt(offset)] = value;
      for (std::uint8_t block = 0; block < 16; ++block) module[test::assignAt(block)] = 0;
      return;
    }
    for (std::size_t i = 8; i + 2 < m.size(); ++i) {
      const GsAddress byte = at.plus(static_cast<std::uint32_t>(i - 8));
      module[byte] = m[i];
      if (byte != effectAt(0x01)) continue;
      const bool od = module[effectAt(0x00)] == (kOd >> 8) && m[i] == (kOd & 0xFF);
      for (std::uint8_t p = 0x03; p <= 0x16; ++p) {
        const auto& defaults = test::GsModuleModel::typeDefaults();
        module[effectAt(p)] = od && defaults.contains(p) ? static_cast<std::uint8_t>(defaults.at(p)) : 0;
      }
    }
  }
  // Everything of ours that reached the module since last time.
  void takeOurs() {
    for (; taken < svc.calls().size(); ++taken)
      if (svc.calls()[taken].op == Op::Long) moduleTakes(svc.calls()[taken].bytes);
  }
  V wireAfter(std::size_t fromCall) const {
    V out;
    for (std::size_t i = fromCall; i < svc.calls().size(); ++i)
      if (svc.calls()[i].op == Op::Long) out.push_back(test::hex(svc.calls()[i].bytes));
    return out;
  }
  // Runs the queue as a timer would, the module answering each data request.
  void runWithModule() {
    std::size_t answered = svc.calls().size();
    for (;;) {
      const auto next = editor.queue().pump();
      takeOurs();
      bool asked = false;
      for (; answered < svc.calls().size(); ++answered) {
        const auto& c = svc.calls()[answered];
        if (c.op != Op::Long || c.bytes[4] != 0x11) continue;
        test::runQueueFor(editor.queue(), clock, kReplyDelayMs);
        if (auto reply = test::replyTo(module, c.bytes)) arrive(*reply);
        asked = true;
      }
      if (asked) continue;
      if (!next) break;
      if (*next > clock.nowUs) clock.nowUs = *next;
    }
    takeOurs();
  }
  std::string commonsDiffer() {
    std::string out;
    for (std::uint8_t offset : kCommons)
      if (module[effectAt(offset)] != editor.sound().value(offset))
        out += "40 03 " + std::to_string(offset) + ": module " + std::to_string(module[effectAt(offset)]) +
               ", window " + std::to_string(editor.sound().value(offset)) + "; ";
    return out;
  }
};

TEST_F(EditorFollow, EachMessageOfAFollowedBurstReachesTheModuleOnce) {
  const Bytes ours = setting(od::Level, 10);
  const std::vector<Bytes> burst{setting(od::Od1Drive, 0x10), setting(od::Od1Drive, 0x11),
                                 setting(od::Level, 0x20)};
  const struct {
    ThruMode thru;
    bool oursWaiting;
    std::vector<Bytes> wire;
  } cases[] = {
      {ThruMode::Part, false, burst},
      {ThruMode::Part, true, {ours, burst[0], burst[1], burst[2]}},
      {ThruMode::AsIs, false, burst},
      {ThruMode::AsIs, true, {ours, burst[0], burst[1], burst[2]}},
      // The burst went to the module on its own cable; ours still waiting
      // takes the newer value it was told.
      {ThruMode::Off, false, {}},
      {ThruMode::Off, true, {setting(od::Level, 0x20)}},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(thruModeName(c.thru)) + (c.oursWaiting ? ", ours waiting" : "");
    editor.input().setThruMode(c.thru);
    editor.setParameter(od::Level, 0x30);
    run();
    const std::size_t from = svc.calls().size();
    if (c.oursWaiting) editor.setParameter(od::Level, 10);
    for (const Bytes& message : burst) {
      if (c.thru == ThruMode::Off) moduleTakes(message);
      arrive(message);
      test::runQueueFor(editor.queue(), clock, kArrivalGapMs);
      takeOurs();
    }
    run();
    V expected;
    for (const Bytes& b : c.wire) expected.push_back(test::hex(b));
    EXPECT_EQ(wireAfter(from), expected) << what;
    EXPECT_EQ(editor.sound().value(od::Level), 0x20) << what;
    EXPECT_EQ(module[effectAt(od::Level)], 0x20) << what;
    clock.nowUs += 10'000'000;  // the next case is a burst of its own
  }
}

TEST_F(EditorFollow, ATypeChangeKeepsTheSendsControllersAndSendEqHoweverItComes) {
  const std::pair<std::uint8_t, int> mine[] = {
      {od::ToReverb, 80}, {od::ToChorus, 9}, {od::ControlSource1, 5}, {od::ControlDepth1, 0x50}, {od::SendEq, 0}};
  const auto typeFromAFile = [&](std::uint16_t type) {
    EffectDataCollector file(editor.catalog());
    ASSERT_FALSE(file.take(typeMessage(type)));
    editor.applyPatch(file.content());
    run();
  };
  const struct {
    const char* way;
    std::function<void()> changeTo;  // a type other than OD1/OD2, then OD1/OD2 again
    bool windowKeeps;                // else it takes the file's whole sound
  } cases[] = {
      {"chosen",
       [&] {
         editor.setEffectType(kHexaChorus);
         editor.setEffectType(kOd);
         run();
       },
       true},
      {"followed",
       [&] {
         sequencerSends(typeMessage(kHexaChorus));
         sequencerSends(typeMessage(kOd));
         run();
       },
       true},
      {"read back",
       [&] {
         editor.setEffectType(kHexaChorus);
         run();
         moduleTakes(typeMessage(kOd));  // from the module's panel
         editor.input().readBack();
         runWithModule();
       },
       true},
      {"opened",
       [&] {
         typeFromAFile(kHexaChorus);
         typeFromAFile(kOd);
       },
       false},
  };
  for (const auto& c : cases) {
    for (auto [offset, value] : mine) editor.setParameter(offset, value);
    run();
    ASSERT_EQ(commonsDiffer(), "") << c.way << ": before";
    const std::size_t from = svc.calls().size();
    c.changeTo();
    EXPECT_EQ(editor.sound().type(), kOd) << c.way;
    EXPECT_EQ(commonsDiffer(), "") << c.way << ": the module holds what the window shows";
    const EffectType& odType = *editor.catalog().find(kOd);
    for (auto [offset, value] : mine)
      EXPECT_EQ(editor.sound().value(offset), c.windowKeeps ? value : editor.catalog().param(odType, offset)->initial)
          << c.way << " 40 03 " << int{offset};
    if (!c.windowKeeps) continue;
    for (const std::string& sent : wireAfter(from))
      for (std::uint8_t offset : kCommons)
        EXPECT_FALSE(sent.starts_with(test::hex(setting(offset, 0)).substr(0, 23)))
            << c.way << ": the module keeps them, so none goes out: " << sent;
  }
}

TEST_F(EditorFollow, AGsResetArrivingLeavesTheWindowAsTheResetLeavesTheModule) {
  for (ThruMode thru : {ThruMode::Off, ThruMode::Part}) {
    editor.input().setThruMode(thru);
    editor.setEffectType(kHexaChorus);
    editor.setParameter(od::ToReverb, 90);
    editor.setPartAssigned(GsPart(3), true);
    editor.selectPart(GsPart(3));
    editor.setProgram(30);
    editor.setSourcePan(10);
    editor.selectPart(GsPart(1));
    run();
    const EffectSound before = editor.sound();
    const std::size_t steps = editor.history().undoCount();
    const std::size_t from = svc.calls().size();
    if (thru == ThruMode::Off) moduleTakes(gsReset());
    arrive(gsReset());
    run();

    EXPECT_EQ(editor.sound(), EffectSound::afterGsReset(editor.catalog())) << thruModeName(thru);
    EXPECT_EQ(editor.sound().type(), 0x0000) << "Thru";
    EXPECT_EQ(editor.sound().value(od::ToReverb), 40);
    EXPECT_TRUE(editor.sound().parts().empty());
    editor.selectPart(GsPart(3));
    EXPECT_EQ(editor.tone().program, 1);
    EXPECT_EQ(editor.tone().bank, 0);
    EXPECT_EQ(editor.tone().pan, 64);
    editor.selectPart(GsPart(1));
    EXPECT_EQ(commonsDiffer(), "") << thruModeName(thru);
    EXPECT_EQ(editor.history().undoCount(), steps + 1) << "one step";
    EXPECT_EQ(wireAfter(from), thru == ThruMode::Off ? V{} : V{test::hex(gsReset())})
        << thruModeName(thru) << ": passed on as it came, and nothing of ours";

    ASSERT_TRUE(editor.undo());
    run();
    EXPECT_EQ(editor.sound(), before);
    EXPECT_EQ(commonsDiffer(), "") << "undo sends the module back";
    EXPECT_EQ(module[test::assignAt(3)], 1);
  }
}

TEST_F(EditorFollow, AFollowedMessageThruDropsReachesTheModuleFromUs) {
  // Another module's messages on the same cable fill thru's backlog.
  Bytes other = gsDataSet({0x40, 0x01, 0x30, 0x04});
  other[2] = 0x11;
  const struct {
    const char* what;
    Bytes message;
    std::function<bool(const EffectSound&)> followed;
  } cases[] = {
      {"a setting", setting(od::Level, 0x55),
       [](const EffectSound& s) { return s.value(od::Level) == 0x55; }},
      {"an assign", gsDataSet({0x40, 0x47, 0x22, 0x01}),
       [](const EffectSound& s) { return s.assigned(GsPart(7)); }},
      {"a GS reset", gsReset(), [](const EffectSound& s) { return s.value(od::ToReverb) == 40; }},
  };
  for (const auto& c : cases) {
    editor.input().setThruMode(ThruMode::AsIs);
    editor.setParameter(od::ToReverb, 90);
    run();
    for (int i = 0; i < ThruSender::kMaxWaiting; ++i) arrive(other);
    arrive(c.message);
    run();
    EXPECT_EQ(commonsDiffer(), "") << c.what;
    EXPECT_EQ(module[effectAt(od::Level)], editor.sound().value(od::Level)) << c.what;
    EXPECT_EQ(module[test::assignAt(7)], editor.sound().assigned(GsPart(7)) ? 1 : 0) << c.what;
    EXPECT_TRUE(c.followed(editor.sound())) << c.what;
    clock.nowUs += 10'000'000;  // the next case is a burst of its own
  }
}

}  // namespace
}  // namespace gsod
