// A type that exists only in a test data file drives the catalog, the
// readouts, the engine's messages, files, the Muse text, the monitor and
// the session: nothing about an effect type may be written in the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Editor.h"
#include "effect/EffectCatalog.h"
#include "export/MuseText.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "patch/EffectDataCollector.h"
#include "patch/PatchMessages.h"
#include "settings/SessionSettings.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"

namespace gsod {

std::span<const EffectDataRow> testEffectRows();

namespace {

using V = std::vector<std::string>;

constexpr std::uint8_t kEchoTime = 0x03, kGain = 0x04, kOutPan = 0x05, kSendRev = 0x17;
constexpr std::uint8_t kSource1 = 0x1B, kDepth1 = 0x1C, kEq = 0x1F;

const EffectCatalog& testCatalog() {
  static const EffectCatalog catalog(testEffectRows());
  return catalog;
}

const EffectType& echo() { return *testCatalog().find(0x7E01); }
const EffectType& wobble() { return *testCatalog().find(0x7E02); }
constexpr std::uint8_t kStep = 0x04;  // Wobble's, read through a table, its default unsettled

TEST(DataDrivenType, CatalogHoldsWhatTheFileSays) {
  const EffectCatalog& c = testCatalog();
  ASSERT_EQ(c.types().size(), 3u);
  // The start line names the type to start with, not the first one.
  EXPECT_EQ(c.types().front().name, "Test Thru");
  EXPECT_EQ(c.defaultType().name, "Test Echo");
  ASSERT_EQ(c.categories().size(), 2u);
  EXPECT_EQ(c.categories()[0].name, "Quiet");
  EXPECT_EQ(c.categories()[1].codes, (std::vector<std::uint16_t>{0x7E01, 0x7E02}));
  EXPECT_TRUE(c.param(wobble(), kStep)->unsettled);
  EXPECT_FALSE(c.param(echo(), kGain)->unsettled);
  EXPECT_EQ(c.find(0x7E02)->name, "Test Wobble");
  EXPECT_EQ(c.find(0x1103), nullptr);
  EXPECT_EQ(c.offsets(echo()), (std::vector<std::uint8_t>{0x03, 0x04, 0x05, 0x17, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}));
  EXPECT_EQ(c.shownOffsets(echo()), (std::vector<std::uint8_t>{kEchoTime, kGain, kOutPan, kSendRev}));
  ASSERT_EQ(echo().groups.size(), 2u);
  EXPECT_EQ(echo().groups[1].name, "Out");
  const EffectSetting& time = *c.param(echo(), kEchoTime);
  EXPECT_EQ(time.caption, "#Echo Time");
  EXPECT_EQ(time.control, 2);
  EXPECT_EQ(time.max, 120);
  EXPECT_EQ(c.param(echo(), 0x06), nullptr);
  // Wobble shares the common settings but not Echo's parameters.
  EXPECT_EQ(c.param(*c.find(0x7E02), kOutPan), nullptr);
  EXPECT_EQ(c.param(*c.find(0x7E02), kSendRev)->caption, "Send Rev");
}

TEST(DataDrivenType, ReadoutsFollowTheData) {
  const EffectCatalog& c = testCatalog();
  const struct {
    std::uint8_t offset;
    int value;
    const char* text;
  } cases[] = {
      {kGain, 76, "+12dB"}, {kGain, 64, "0dB"},  {kGain, 52, "-12dB"},  {kOutPan, 0, "L64"},
      {kOutPan, 127, "R63"}, {kEchoTime, 97, "97"}, {kEq, 0, "Off"},   {kEq, 1, "On"},
      {kSource1, 0, "Off"}, {kSource1, 1, "CC1"},  {kSource1, 95, "CC95"}, {kSource1, 96, "CAf"},
      {kSource1, 97, "Bend"}, {kDepth1, 0, "-100%"}, {kDepth1, 32, "-50%"}, {kDepth1, 64, "0%"},
      {kDepth1, 96, "+51%"}, {kDepth1, 127, "+100%"},
  };
  for (const auto& t : cases)
    EXPECT_EQ(c.param(echo(), t.offset)->valueText(t.value), t.text) << int(t.offset) << " at " << t.value;
}

// A table written over two lines reads on from where the first stopped;
// outside it the number shows.
TEST(DataDrivenType, TablesReadAcrossTheirLines) {
  const EffectSetting& step = *testCatalog().param(wobble(), kStep);
  const struct {
    int value;
    const char* text;
  } cases[] = {{1, "1"}, {2, "0.5ms"}, {4, "2ms"}, {5, "5ms"}, {6, "10ms"}, {7, "7"}};
  for (const auto& t : cases) EXPECT_EQ(step.valueText(t.value), t.text) << t.value;
}

struct TestTypeEngine : ::testing::Test {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn(), testCatalog()};

  void settle() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  V wireNow() {
    settle();
    V out = test::wire(svc);
    svc.clearLog();
    return out;
  }
};

TEST_F(TestTypeEngine, SendsOnlyWhatTheDataDescribesHeldToItsRanges) {
  editor.startUp({}, {});
  // The type's defaults are what its message loads: nothing more follows.
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 00 7F 00 41 F7", "F0 41 10 42 12 40 03 00 7E 01 3E F7"}));

  editor.setParameter(kGain, 100);  // above Gain's 76
  editor.setParameter(0x06, 5);     // no setting of this type there
  editor.setParameter(kSource1, 1);
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 04 4C 6D F7", "F0 41 10 42 12 40 03 1B 01 21 F7"}));
  editor.setParameter(kGain, -3);  // below Gain's 52
  EXPECT_EQ(editor.sound().value(kGain), 52);

  editor.setParameter(kGain, 76);
  settle();
  // A file holds the type's settings, the changed controller, part 1's assign.
  const V file = [&] {
    V lines;
    for (const MidiBytes& m : patchMessages(editor.sound(), GsDeviceId{}, testCatalog()))
      lines.push_back(test::hex(m));
    return lines;
  }();
  EXPECT_EQ(file, (V{"F0 41 10 42 12 40 03 00 7E 01 3E F7", "F0 41 10 42 12 40 03 03 61 59 F7",
                     "F0 41 10 42 12 40 03 04 4C 6D F7", "F0 41 10 42 12 40 03 05 40 78 F7",
                     "F0 41 10 42 12 40 03 17 0A 1C F7", "F0 41 10 42 12 40 03 1B 01 21 F7",
                     "F0 41 10 42 12 40 41 22 00 5D F7"}));

  // The Muse text lists the window's rows; the monitor names them by caption.
  const std::string muse = editor.museText();
  EXPECT_NE(muse.find("*DATA\"41,10,42,12(40,03,00,7E,01)\""), std::string::npos);
  EXPECT_NE(muse.find("(40,03,05,40)"), std::string::npos);
  EXPECT_NE(muse.find("(40,03,17,0A)"), std::string::npos);
  const MonitorLog& log = editor.monitor().log();
  EXPECT_EQ(log.at(log.size() - 1).meaning, "Gain = +12dB");
}

// The type message loads the type's defaults on the module: choosing a type
// sends it and then only the default no source settles. Undo goes back to
// the old type and what differed from its defaults; the parts stay.
TEST_F(TestTypeEngine, ChoosingATypeSendsItsMessageAndItsUnsettledDefaults) {
  editor.startUp({}, {});
  editor.setPartAssigned(GsPart(2), true);
  editor.setParameter(kGain, 76);
  wireNow();

  editor.setEffectType(0x7E02);
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 00 7E 02 3D F7", "F0 41 10 42 12 40 03 04 04 35 F7"}));
  EXPECT_EQ(editor.effectType().name, "Test Wobble");
  EXPECT_EQ(editor.sound().value(kStep), 4);
  EXPECT_TRUE(editor.sound().assigned(GsPart(2)));

  editor.setEffectType(0x7E02);  // already there
  editor.setEffectType(0x1103);  // not described
  EXPECT_EQ(wireNow(), V{});

  ASSERT_TRUE(editor.undo());
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 00 7E 01 3E F7", "F0 41 10 42 12 40 03 04 4C 6D F7"}));
  EXPECT_EQ(editor.sound().value(kGain), 76);
  ASSERT_TRUE(editor.redo());
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 00 7E 02 3D F7", "F0 41 10 42 12 40 03 04 04 35 F7"}));
}

// A/B slots may hold different types: switching sends the type, then what
// the slot changes from its defaults.
TEST_F(TestTypeEngine, SlotsOfDifferentTypesSwitchWithTheirType) {
  editor.startUp({}, {});
  editor.setParameter(kGain, 76);
  editor.switchSlot();
  editor.setEffectType(0x7E02);
  editor.setParameter(0x03, 0x20);
  wireNow();
  editor.switchSlot();
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 00 7E 01 3E F7", "F0 41 10 42 12 40 03 04 4C 6D F7"}));
  editor.switchSlot();
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 03 00 7E 02 3D F7", "F0 41 10 42 12 40 03 03 20 1A F7",
                          "F0 41 10 42 12 40 03 04 04 35 F7"}));
}

// A session of another type starts that type after the GS reset.
TEST_F(TestTypeEngine, SessionOfAnotherTypeStartsWithIt) {
  SessionSettings session(testCatalog());
  session.sound = EffectSound::initial(wobble(), testCatalog());
  session.sound.setValue(0x03, 0x20);
  editor.startUp({}, {}, std::nullopt, session);
  EXPECT_EQ(wireNow(), (V{"F0 41 10 42 12 40 00 7F 00 41 F7", "F0 41 10 42 12 40 03 00 7E 02 3D F7",
                          "F0 41 10 42 12 40 03 03 20 1A F7", "F0 41 10 42 12 40 03 04 04 35 F7"}));
}

TEST_F(TestTypeEngine, FilesChooseAmongTheDescribedTypes) {
  EffectDataCollector collector(testCatalog());
  const auto wobble = GsMessages::effectType(GsDeviceId{}, 0x7E02);
  ASSERT_FALSE(collector.take(wobble));
  EXPECT_EQ(collector.content().sound.type(), 0x7E02);
  EXPECT_EQ(collector.content().sound.value(0x03), 10);
  // Echo's Out Pan is no setting of Wobble: ignored, not taken.
  ASSERT_FALSE(collector.take(GsMessages::effectValue(GsDeviceId{}, kOutPan, 0x40)));
  EXPECT_EQ(collector.content().ignoredMessages, 1);

  const auto od = GsMessages::effectType(GsDeviceId{}, 0x1103);
  const std::optional<std::string> problem = collector.take(od);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "Unknown effect type: 11 03 (not in this program's list of effects)");
}

TEST_F(TestTypeEngine, SessionKeepsTheTypesRowsAndControllers) {
  SessionSettings saved(testCatalog());
  saved.sound.setValue(kGain, 70);
  saved.sound.setValue(kDepth1, 100);
  saved.sound.setAssigned(GsPart(5), true);
  IniFile ini;
  saved.save(ini);
  EXPECT_EQ(ini.readString("effect", "values", ""), "97,70,64,10");
  EXPECT_EQ(ini.readString("effect", "type", ""), "7E 01");
  EXPECT_EQ(ini.readString("effect", "parts", ""), "5");
  EXPECT_EQ(ini.readString("effect", "controls", ""), "0,100,0,64,1");
  SessionSettings loaded(testCatalog());
  loaded.load(IniFile::parse(ini.serialize()));
  EXPECT_EQ(loaded.sound, saved.sound);
  EXPECT_EQ(loaded.otherSlot, saved.otherSlot);
}

}  // namespace
}  // namespace gsod
