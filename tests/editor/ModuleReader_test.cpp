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

// The assigns' blocks in part order, parts 1..16.
constexpr std::uint8_t kPartBlocks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15};

// A read of a module that answers the block: the whole effect block in
// one request, then the assigns of parts 1..16.
std::vector<std::pair<GsAddress, std::uint32_t>> blockRead() {
  std::vector<std::pair<GsAddress, std::uint32_t>> out{{effectAt(0x00), 0x20}};
  for (std::uint8_t block : kPartBlocks) out.emplace_back(assignAt(block), 1);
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
    ASSERT_GE(sched.size(), 2u);
    EXPECT_EQ(V(sched.begin(), sched.begin() + 2),
              (V{"t=0 long F0 41 10 42 11 40 03 00 00 00 20 1D F7",
                 "t=" + std::to_string(c.gapMs) + " long F0 41 10 42 11 40 41 22 00 00 01 5C F7"}));
    V expected;
    int atMs = 0;
    for (const auto& [address, size] : blockRead()) {
      expected.push_back("t=" + std::to_string(atMs) + " long " + test::hex(test::gsRequest(address, size)));
      atMs += c.gapMs;
    }
    EXPECT_EQ(sched, expected);
    EXPECT_EQ(monitored, test::wire(rig.svc)) << "the monitor sees every request";
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Done);
    EXPECT_EQ(rig.results[0].sound, EffectSound::initial(odType()));
    EXPECT_EQ(rig.results[0].settings, 38) << "the type, 21 settings, 16 assigns";
    EXPECT_EQ(rig.results[0].elapsedUs, 17 * c.gapMs * 1000LL) << "the last request's pacing over";
  }
}

// However a module answers the block request, the read ends with what it
// holds, asking one at a time only for what it did not get: the type
// first when that is missing, then the type's settings still missing.
TEST(ModuleReaderWire, WhateverOfTheBlockIsMissingIsAskedForSetting) {
  using Bytes = std::vector<std::uint8_t>;
  using Replies = std::vector<Bytes>;
  test::ModuleImage module = test::odModule();
  module[effectAt(od::Od1Drive)] = 100;
  module[effectAt(od::ToDelay)] = 20;
  module[effectAt(od::ControlSource2)] = 3;
  module[assignAt(4)] = 1;
  EffectSound expected = EffectSound::initial(odType());
  expected.setValue(od::Od1Drive, 100);
  expected.setValue(od::ToDelay, 20);
  expected.setValue(od::ControlSource2, 3);
  expected.setAssigned(GsPart(4), true);
  const auto isBlock = [](const Bytes& request) { return request[10] == 0x20; };
  // The block's bytes up to (not including) `end`.
  const auto firstBytes = [&module](std::uint8_t end) {
    test::ModuleImage part = module;
    for (std::uint8_t offset = end; offset < 0x20; ++offset) part.erase(effectAt(offset));
    return part;
  };
  const auto settingsFrom = [](std::initializer_list<std::uint8_t> offsets) {
    V out;
    for (std::uint8_t offset : offsets) out.push_back(test::hex({0x40, 0x03, offset}));
    return out;
  };
  V assigns;
  for (std::uint8_t block : kPartBlocks) assigns.push_back(test::hex({0x40, static_cast<std::uint8_t>(0x40 | block), 0x22}));
  const V odSettings = settingsFrom({0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0B, 0x12, 0x13, 0x14,
                                     0x15, 0x16, 0x17, 0x18, 0x19, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F});
  const auto concat = [](std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };

  const struct {
    const char* name;
    ReaderRig::Answerer answer;
    V requested;
    int finishedAtMs;
  } cases[] = {
      {"the block in one DT1", [&](const Bytes& r) { return test::repliesTo(module, r); },
       concat({{"40 03 00"}, assigns}), 17 * 40},
      {"the block in two DT1s", [&](const Bytes& r) { return test::repliesTo(module, r, {0x10}); },
       concat({{"40 03 00"}, assigns}), 17 * 40},
      {"the block in three DT1s, the last part first",
       [&](const Bytes& r) {
         Replies parts = test::repliesTo(module, r, {0x05, 0x17});
         std::reverse(parts.begin(), parts.end());
         return parts;
       },
       concat({{"40 03 00"}, assigns}), 17 * 40},
      {"the block in single bytes", [&](const Bytes& r) {
         std::vector<std::uint32_t> everyByte(0x20);
         for (std::uint32_t i = 0; i < everyByte.size(); ++i) everyByte[i] = i;
         return test::repliesTo(module, r, everyByte);
       },
       concat({{"40 03 00"}, assigns}), 17 * 40},
      {"part of the block, then the rest one at a time",
       [&](const Bytes& r) { return test::repliesTo(isBlock(r) ? firstBytes(0x12) : module, r); },
       concat({{"40 03 00"}, settingsFrom({0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1B, 0x1C, 0x1D,
                                           0x1E, 0x1F}),
               assigns}),
       300 + (13 + 16) * 40},
      {"the block without the type", [&](const Bytes& r) {
         test::ModuleImage noType = module;
         if (isBlock(r)) noType.erase(effectAt(0x00));
         return test::repliesTo(noType, r);
       },
       concat({{"40 03 00", "40 03 00"}, assigns}), 300 + 17 * 40},
      {"the block never, single settings always",
       [&](const Bytes& r) { return isBlock(r) ? Replies{} : test::repliesTo(module, r); },
       concat({{"40 03 00", "40 03 00"}, odSettings, assigns}), 300 + (1 + 21 + 16) * 40},
      {"a part of the block with a bad checksum",
       [&](const Bytes& r) {
         Replies parts = test::repliesTo(module, r, {0x10});
         if (isBlock(r)) parts.back()[parts.back().size() - 2] ^= 1;
         return parts;
       },
       concat({{"40 03 00"}, settingsFrom({0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1B, 0x1C, 0x1D,
                                           0x1E, 0x1F}),
               assigns}),
       300 + (13 + 16) * 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    rig.readWith(c.answer);
    EXPECT_EQ(rig.requestedAddresses(), c.requested);
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Done);
    EXPECT_EQ(rig.results[0].sound, expected);
    EXPECT_EQ(rig.finishedAtMs, c.finishedAtMs);
    EXPECT_EQ(rig.reader.progress().answered, static_cast<int>(c.requested.size()));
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

// The type the module answers decides what is asked for next, one at a
// time, from a module that answers no block: a type only a test
// description has, with its own settings and ranges.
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
            (V{"40 03 00", "40 03 00", "40 03 03", "40 03 04", "40 03 17", "40 03 1B", "40 03 1C",
               "40 03 1D", "40 03 1E", "40 03 1F", "40 41 22", "40 42 22", "40 43 22", "40 44 22",
               "40 45 22", "40 46 22", "40 47 22", "40 48 22", "40 49 22", "40 40 22", "40 4A 22",
               "40 4B 22", "40 4C 22", "40 4D 22", "40 4E 22", "40 4F 22"}));
  ASSERT_EQ(rig.results.size(), 1u);
  ASSERT_EQ(rig.results[0].kind, Kind::Done);
  EffectSound expected = EffectSound::initial(*catalog.find(0x7E02), catalog);
  const std::pair<std::uint8_t, int> values[] = {{0x03, 99}, {0x04, 6}, {0x17, 12}, {0x1D, 5}};
  for (const auto& [offset, value] : values) expected.setValue(offset, value);
  expected.setAssigned(GsPart(3), true);
  EXPECT_EQ(rig.results[0].sound, expected);
  EXPECT_EQ(rig.results[0].settings, 1 + 8 + 16);
}

// A reply ends the wait at once, but never the pacing after the request:
// the next one goes when both are over. Late, and the block is given up:
// the type is asked for alone.
TEST(ModuleReaderTiming, TheNextRequestGoesOnceTheReplyAndThePacingAreIn) {
  constexpr const char* kPart1 = "F0 41 10 42 11 40 41 22 00 00 01 5C F7";
  constexpr const char* kType = "F0 41 10 42 11 40 03 00 00 00 02 3B F7";
  const struct {
    const char* name;
    PacingProfile pacing;
    int replyMs;
    int nextAtMs;
    const char* next;
  } cases[] = {
      {"module, reply within the pacing", PacingProfile::module(), 5, 40, kPart1},
      {"module, reply as the pacing ends", PacingProfile::module(), 40, 40, kPart1},
      {"module, reply after the pacing", PacingProfile::module(), 120, 120, kPart1},
      {"module, reply just in time", PacingProfile::module(), 299, 299, kPart1},
      {"module, reply too late", PacingProfile::module(), 301, 300, kType},
      {"classic, reply within the pacing", PacingProfile::classic(), 5, 100, kPart1},
      {"classic, reply after the pacing", PacingProfile::classic(), 250, 250, kPart1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig(EffectCatalog::builtIn(), c.pacing);
    ASSERT_TRUE(rig.reader.start());
    ASSERT_TRUE(rig.runToNextRequest());
    test::runQueueFor(rig.queue, rig.clock, c.replyMs);
    const auto replies = test::repliesTo(test::odModule(), rig.requests().back());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(rig.reader.offerReply(replies[0]));
    ASSERT_TRUE(rig.runToNextRequest());
    const V sched = test::schedule(rig.svc);
    ASSERT_GE(sched.size(), 2u);
    EXPECT_EQ(sched[1], "t=" + std::to_string(c.nextAtMs) + " long " + c.next);
  }
}

}  // namespace
}  // namespace gsod
