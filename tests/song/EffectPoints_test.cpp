#include <gtest/gtest.h>

#include <variant>

#include "patch/PatchMessages.h"
#include "song/SongDocument.h"
#include "song/SongReader.h"
#include "song/SongFiles.h"

namespace gsod::test {
namespace {

constexpr std::uint8_t kDrive1 = 0x04;
constexpr std::uint8_t kToReverb = 0x17;
constexpr SongSpacing kModuleSpacing{50, 40};

SongDocument open(const Bytes& file) {
  auto read = readSong(file);
  if (auto* e = std::get_if<PatchError>(&read)) ADD_FAILURE() << e->message();
  return SongDocument(std::get<Song>(std::move(read)));
}

// One track at 96 ticks a quarter, 4/4.
SongDocument openEvents(const std::vector<TestEvent>& events) { return open(smfFile(0, 96, {trackChunk(events)})); }

struct Listing {
  std::vector<std::uint32_t> ticks;
  std::vector<std::string> summaries;
};

Listing listing(const SongDocument& doc) {
  Listing l;
  for (int i = 0; i < doc.pointCount(); ++i) {
    l.ticks.push_back(doc.pointTick(i));
    l.summaries.push_back(doc.summary(i));
  }
  return l;
}

struct PointsCase {
  const char* name;
  std::vector<TestEvent> events;
  std::vector<std::uint32_t> ticks;
  std::vector<std::string> summaries;
};

class EffectPointsOfSongs : public ::testing::TestWithParam<PointsCase> {};

TEST_P(EffectPointsOfSongs, GroupAndSay) {
  const PointsCase& c = GetParam();
  const Listing l = listing(openEvents(c.events));
  EXPECT_EQ(l.ticks, c.ticks);
  EXPECT_EQ(l.summaries, c.summaries);
}

Bytes escaped(const Bytes& message) {  // an F7 event holding a whole message
  Bytes e{0xF7};
  putVlq(e, static_cast<std::uint32_t>(message.size()));
  e.insert(e.end(), message.begin(), message.end());
  return e;
}

const PointsCase kPointCases[] = {
    {"NoEffectHoldsTheResetSound", {{0, {0x90, 60, 1}}}, {0}, {"nothing set here (holds Thru)"}},
    {"SetupAndAChangeABeatLater",
     {{0, gsReset()}, {10, effectType(0x01, 0x40)}, {20, effectAssign(1, true)}, {30, effectAssign(3, true)},
      {126, effectParam(0x05, 90)}},
     {0, 126},
     {"GS reset, Hexa Chorus, parts 1 and 3", "Depth 90"}},
    // 95 ticks apart: less than a beat, one point.
    {"LessThanABeatApartIsOnePoint",
     {{0, effectType(0x11, 0x03)}, {95, effectParam(kDrive1, 90)}, {190, effectAssign(2, false)}},
     {0},
     {"OD1/OD2, +OD1 Drive 90, part 2 off"}},
    {"BroadcastDeviceAndEscapesCount",
     {{0, effectType(0x11, 0x03, 0x7F)}, {200, escaped(effectParam(kDrive1, 7))}},
     {0, 200},
     {"OD1/OD2", "+OD1 Drive 7"}},
    // Another device range, a wrong sum, a bad value: a module takes none.
    {"WhatAModuleIgnoresIsNoPoint",
     {{0, effectType(0x11, 0x03, 0x20)}, {0, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x10, 0x00, 0xF7}},
      {0, {0x90, 60, 1}}},
     {0},
     {"nothing set here (holds Thru)"}},
    {"ManySettingsAreCounted",
     {{0, effectType(0x11, 0x03)}, {1, effectParam(0x04, 1)}, {2, effectParam(0x05, 2)}, {3, effectParam(0x06, 0)},
      {4, effectParam(0x09, 3)}, {5, effectParam(0x13, 4)}, {6, effectParam(0x15, 5)}},
     {0},
     {"OD1/OD2, +OD1 Drive 1, OD1 Amp 2-Stack, OD1 Amp Sw Off, #OD2 Drive 3, 2 more settings"}},
};

INSTANTIATE_TEST_SUITE_P(Songs, EffectPointsOfSongs, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a module holds after the messages up to a point.
TEST(EffectPointSound, FollowsTheModule) {
  const SongDocument doc = openEvents({{0, gsReset()},
                                       {1, effectParam(kToReverb, 100)},
                                       {2, effectAssign(4, true)},
                                       {3, effectType(0x11, 0x03)},
                                       {4, effectParam(kDrive1, 90)},
                                       {200, effectType(0x01, 0x40)},
                                       {400, effectType(0x7E, 0x7E)},  // unknown: ignored
                                       {600, gsReset()}});
  ASSERT_EQ(doc.pointCount(), 4);
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  EffectSound setup = EffectSound::afterType(EffectSound::afterGsReset(), *catalog.find(0x1103));
  setup.setValue(kToReverb, 100);
  setup.setAssigned(GsPart(4), true);
  setup.setValue(kDrive1, 90);
  EXPECT_EQ(doc.soundAt(0), setup);
  // The type loads its parameters; the sends and the parts stay.
  EXPECT_EQ(doc.soundAt(1), EffectSound::afterType(setup, *catalog.find(0x0140)));
  EXPECT_EQ(doc.soundAt(2), doc.soundAt(1));
  EXPECT_EQ(doc.soundAt(3), EffectSound::afterGsReset());
}

// The messages written for a new sound, with the module's waits.
struct NewMessagesCase {
  const char* name;
  std::vector<TestEvent> events;
  int point;
  std::function<void(EffectSound&)> change;
  std::vector<TestEvent> expected;  // the track's exclusive events after writing
};

class WrittenPoint : public ::testing::TestWithParam<NewMessagesCase> {};

TEST_P(WrittenPoint, HoldsTheFewestMessagesPaced) {
  const NewMessagesCase& c = GetParam();
  SongDocument doc = openEvents(c.events);
  EffectSound sound = doc.soundAt(c.point);
  c.change(sound);
  doc.setSound(c.point, sound);
  std::vector<TestEvent> exclusive;
  const DecodedSong written = decodeSong(doc.write(kModuleSpacing, 0x10).bytes);
  for (const TestEvent& e : written.tracks[0])
    if (e.bytes.front() == 0xF0) exclusive.push_back(e);
  EXPECT_EQ(exclusive, c.expected);
}

const EffectType& tremolo() { return *EffectCatalog::builtIn().find(0x0125); }

// At 96 ticks a quarter and 120 BPM a tick lasts 5.2 ms: 40 ms take 8
// ticks, 50 ms 10.
const NewMessagesCase kWritten[] = {
    {"ResetStaysAndTheRestWaitsForIt",
     {{0, gsReset()}, {0, effectType(0x11, 0x03)}},
     0,
     [](EffectSound& s) { s.setValue(kDrive1, 100); },
     {{0, gsReset()}, {10, effectType(0x11, 0x03)}, {18, effectParam(kDrive1, 100)}}},
    {"TypeChangeFirstThenWhatItsLoadDoesNotGive",
     {{0, gsReset()}, {0, effectType(0x11, 0x03)}, {384, effectParam(kDrive1, 90)}},
     1,
     [](EffectSound& s) {
       s = EffectSound::afterType(s, tremolo());
       s.setValue(0x05, 99);
       s.setAssigned(GsPart(2), true);
     },
     // Mod Wave's loaded value is not settled: it is written as well.
     {{0, gsReset()}, {0, effectType(0x11, 0x03)}, {384, effectType(0x01, 0x25)}, {392, effectParam(0x03, 1)},
      {400, effectParam(0x05, 99)}, {408, effectAssign(2, true)}}},
    {"BackToWhatTheModuleHoldsLeavesNothing",
     {{0, gsReset()}, {0, effectType(0x11, 0x03)}, {384, effectParam(kDrive1, 90)}},
     1,
     [](EffectSound& s) { s.setValue(kDrive1, 48); },
     {{0, gsReset()}, {0, effectType(0x11, 0x03)}}},
    {"NoResetNoTypeWritesTheType",
     {{0, {0x90, 60, 1}}},
     0,
     [](EffectSound& s) { s.setAssigned(GsPart(1), true); },
     {{0, effectType(0x00, 0x00)}, {8, effectAssign(1, true)}}},
};

INSTANTIATE_TEST_SUITE_P(Songs, WrittenPoint, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectPointEdits, AddedAndRemovedPointsAreWritten) {
  SongDocument doc = openEvents({{0, gsReset()}, {0, effectType(0x11, 0x03)}, {384, effectParam(kDrive1, 90)},
                                 {400, {0x90, 60, 1}}, {768, effectParam(kDrive1, 30)}});
  ASSERT_EQ(doc.pointCount(), 3);
  EXPECT_EQ(doc.addPoint(384), 1);  // a point there already
  const int added = doc.addPoint(576);
  ASSERT_EQ(added, 2);
  EXPECT_EQ(doc.soundAt(added).value(kDrive1), 90);
  EXPECT_TRUE(doc.modified());
  EffectSound louder = doc.soundAt(added);
  louder.setValue(0x13, 120);
  doc.setSound(added, louder);
  ASSERT_TRUE(doc.removePoint(1));
  // The drive of 90 is gone; the new point says it again with the level.
  EXPECT_EQ(doc.soundAt(1).value(kDrive1), 90);
  const std::vector<TestEvent> written = decodeSong(doc.write(kModuleSpacing, 0x10).bytes).tracks[0];
  const std::vector<TestEvent> expected{{0, gsReset()},
                                        {0, effectType(0x11, 0x03)},
                                        {400, {0x90, 60, 1}},
                                        {576, effectParam(kDrive1, 90)},
                                        {584, effectParam(0x13, 120)},
                                        {768, effectParam(kDrive1, 30)}};
  EXPECT_EQ(written, expected);
  ASSERT_TRUE(doc.removePoint(0));
  ASSERT_TRUE(doc.removePoint(0));
  EXPECT_FALSE(doc.removePoint(0));  // the last one stays
}

}  // namespace
}  // namespace gsod::test
