// Reading the effect back: the exact requests and their times under each
// pacing, the values the replies carry into the result, and when the next
// request goes out after a reply.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/OdOffsets.h"
#include "support/ReaderRig.h"

namespace gsod {

std::span<const EffectDataRow> testEffectRows();

namespace {

using test::assignAt;
using test::effectAt;
using test::ReaderRig;
using Kind = ModuleReader::Result::Kind;
using V = std::vector<std::string>;

const EffectType& odType() { return *EffectCatalog::builtIn().find(0x1103); }

// Every request of a read of OD1/OD2 in order: the type, its settings by
// address, the controllers and send EQ, then the assigns of parts 1..16.
std::vector<std::pair<GsAddress, std::uint32_t>> odRead() {
  std::vector<std::pair<GsAddress, std::uint32_t>> out{{effectAt(0x00), 2}};
  for (std::uint8_t offset : od::kRowsByAddress) out.emplace_back(effectAt(offset), 1);
  for (std::uint8_t offset : {od::ControlSource1, od::ControlDepth1, od::ControlSource2,
                              od::ControlDepth2, od::SendEq})
    out.emplace_back(effectAt(offset), 1);
  for (std::uint8_t block : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15})
    out.emplace_back(assignAt(block), 1);
  return out;
}

TEST(ModuleReaderWire, EachRequestAfterTheOneBeforeAndItsPacing) {
  const struct {
    const char* name;
    PacingProfile pacing;
    int gapMs;
  } cases[] = {{"module", PacingProfile::module(), 40}, {"classic", PacingProfile::classic(), 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig(EffectCatalog::builtIn(), c.pacing);
    V monitored;
    rig.port.setSentObserver([&](std::span<const std::uint8_t> bytes, MidiResult) {
      monitored.push_back(test::hex(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    });
    rig.readFrom(test::odModule());

    const V sched = test::schedule(rig.svc);
    ASSERT_GE(sched.size(), 3u);
    const std::string gap = std::to_string(c.gapMs), twice = std::to_string(2 * c.gapMs);
    EXPECT_EQ(V(sched.begin(), sched.begin() + 3),
              (V{"t=0 long F0 41 10 42 11 40 03 00 00 00 02 3B F7",
                 "t=" + gap + " long F0 41 10 42 11 40 03 03 00 00 01 39 F7",
                 "t=" + twice + " long F0 41 10 42 11 40 03 04 00 00 01 38 F7"}));
    EXPECT_EQ(sched.back().substr(sched.back().find(' ')), " long F0 41 10 42 11 40 4F 22 00 00 01 4E F7");
    V expected;
    int atMs = 0;
    for (const auto& [address, size] : odRead()) {
      expected.push_back("t=" + std::to_string(atMs) + " long " + test::hex(test::gsRequest(address, size)));
      atMs += c.gapMs;
    }
    EXPECT_EQ(sched, expected);
    EXPECT_EQ(monitored, test::wire(rig.svc)) << "the monitor sees every request";
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Done);
    EXPECT_EQ(rig.results[0].sound, EffectSound::initial(odType()));
  }
}

// Each value the module answers lands in the result, whichever way its
// reply is cut: just the bytes asked for or a longer block around them.
TEST(ModuleReaderValues, TheResultHoldsWhatTheModuleAnswered) {
  const struct {
    std::uint8_t offset;
    std::uint8_t value;
  } settings[] = {{od::Od1Drive, 100}, {od::Od2Amp, 0},        {od::ToChorus, 33},
                  {od::Od2Pan, 64},    {od::ControlSource1, 97}, {od::SendEq, 0}};
  const struct {
    int part;
    std::uint8_t block;
  } assigned[] = {{1, 0x1}, {10, 0x0}, {11, 0xA}, {16, 0xF}};
  const test::ReplyShape shapes[] = {{0, 0}, {3, 0}, {0, 5}, {2, 2}};

  test::ModuleImage module = test::odModule();
  EffectSound expected = EffectSound::initial(odType());
  for (const auto& s : settings) {
    module[effectAt(s.offset)] = s.value;
    expected.setValue(s.offset, s.value);
  }
  for (const auto& a : assigned) {
    module[assignAt(a.block)] = 1;
    expected.setAssigned(GsPart(a.part), true);
  }
  for (const test::ReplyShape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.before) + " before, " + std::to_string(shape.after) + " after");
    ReaderRig rig;
    rig.readFrom(module, ReaderRig::kReplyDelayMs, shape);
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Done);
    EXPECT_EQ(rig.results[0].sound, expected);
  }
}

// The type the module answers decides what is read next: a type only a
// test description has, with its own settings and ranges.
TEST(ModuleReaderValues, TheSettingsReadAreThoseOfTheTypeAnswered) {
  static const EffectCatalog catalog(testEffectRows());
  ReaderRig rig(catalog);
  test::ModuleImage module{{effectAt(0x00), 0x7E}, {effectAt(0x01), 0x02}, {effectAt(0x03), 99},
                           {effectAt(0x04), 6},    {effectAt(0x17), 12},   {effectAt(0x1B), 0},
                           {effectAt(0x1C), 0x40}, {effectAt(0x1D), 5},    {effectAt(0x1E), 0x40},
                           {effectAt(0x1F), 1}};
  for (std::uint8_t block = 0; block < 16; ++block) module[assignAt(block)] = block == 3 ? 1 : 0;
  rig.readFrom(module);

  EXPECT_EQ(rig.requestedAddresses(),
            (V{"40 03 00", "40 03 03", "40 03 04", "40 03 17", "40 03 1B", "40 03 1C", "40 03 1D",
               "40 03 1E", "40 03 1F", "40 41 22", "40 42 22", "40 43 22", "40 44 22", "40 45 22",
               "40 46 22", "40 47 22", "40 48 22", "40 49 22", "40 40 22", "40 4A 22", "40 4B 22",
               "40 4C 22", "40 4D 22", "40 4E 22", "40 4F 22"}));
  ASSERT_EQ(rig.results.size(), 1u);
  ASSERT_EQ(rig.results[0].kind, Kind::Done);
  EffectSound expected = EffectSound::initial(*catalog.find(0x7E02), catalog);
  const std::pair<std::uint8_t, int> values[] = {{0x03, 99}, {0x04, 6}, {0x17, 12}, {0x1D, 5}};
  for (const auto& [offset, value] : values) expected.setValue(offset, value);
  expected.setAssigned(GsPart(3), true);
  EXPECT_EQ(rig.results[0].sound, expected);
}

// A reply ends the wait at once, but never the pacing after the request:
// the next one goes when both are over. Late, and the read has failed.
TEST(ModuleReaderTiming, TheNextRequestGoesOnceTheReplyAndThePacingAreIn) {
  const struct {
    const char* name;
    PacingProfile pacing;
    int replyMs;
    int nextAtMs;  // -1: none, the read failed
  } cases[] = {
      {"module, reply within the pacing", PacingProfile::module(), 5, 40},
      {"module, reply as the pacing ends", PacingProfile::module(), 40, 40},
      {"module, reply after the pacing", PacingProfile::module(), 120, 120},
      {"module, reply just in time", PacingProfile::module(), 299, 299},
      {"module, reply too late", PacingProfile::module(), 301, -1},
      {"classic, reply within the pacing", PacingProfile::classic(), 5, 100},
      {"classic, reply after the pacing", PacingProfile::classic(), 250, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig(EffectCatalog::builtIn(), c.pacing);
    ASSERT_TRUE(rig.reader.start());
    ASSERT_TRUE(rig.runToNextRequest());
    test::runQueueFor(rig.queue, rig.clock, c.replyMs);
    EXPECT_TRUE(rig.reader.offerReply(test::gsDataSet({0x40, 0x03, 0x00, 0x11, 0x03})));
    if (c.nextAtMs < 0) {
      EXPECT_FALSE(rig.runToNextRequest());
      ASSERT_EQ(rig.results.size(), 1u);
      EXPECT_EQ(rig.results[0].kind, Kind::Failed);
      EXPECT_EQ(rig.finishedAtMs, ModuleReader::kReplyTimeoutMs);
      continue;
    }
    ASSERT_TRUE(rig.runToNextRequest());
    EXPECT_EQ(test::schedule(rig.svc).back(),
              "t=" + std::to_string(c.nextAtMs) + " long F0 41 10 42 11 40 03 03 00 00 01 39 F7");
  }
}

}  // namespace
}  // namespace gsod
