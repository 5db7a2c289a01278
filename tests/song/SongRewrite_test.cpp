#include <gtest/gtest.h>

#include <variant>

#include "song/SongDocument.h"
#include "song/SongReader.h"
#include "song/SongFiles.h"

namespace gsod::test {
namespace {

constexpr std::uint8_t kDrive1 = 0x04;
constexpr std::uint8_t kDrive2 = 0x09;
constexpr std::uint8_t kLevel1 = 0x13;
constexpr SongSpacing kModuleSpacing{50, 40};

SongDocument open(const Bytes& file) {
  auto read = readSong(file);
  if (auto* e = std::get_if<PatchError>(&read)) ADD_FAILURE() << e->message();
  return SongDocument(std::get<Song>(std::move(read)));
}

// Songs of three effect points: the setup at tick 0 (reset, OD1/OD2,
// Drive 1, part 1 on), two drives at bar 3, Hexa Chorus on part 3 at
// bar 5, with notes around and on the points' ticks. Format 1 puts the
// effects with notes in track 2 and more notes in track 3.
struct RewriteCase {
  const char* name;
  int format;
  std::uint16_t division;
  std::uint32_t barTicks;
  bool runningStatus;
  std::uint8_t device;
  std::vector<TestEvent> conductor;
  // Where the three messages of the changed second point land.
  std::vector<std::uint32_t> expectedTicks;
};

std::vector<TestEvent> effectTrack(const RewriteCase& c, bool withConductor) {
  const std::uint32_t b = c.barTicks;
  const std::uint8_t d = c.device;
  std::vector<TestEvent> e = withConductor ? c.conductor : std::vector<TestEvent>{};
  std::vector<TestEvent> rest{
      {0, gsReset(d)}, {10, effectType(0x11, 0x03, d)}, {20, effectParam(kDrive1, 60, d)}, {30, effectAssign(1, true, d)},
      {b, {0x90, 60, 100}}, {b, {0x90, 64, 100}}, {b + 5, {0x80, 60, 0}}, {b + 5, {0x80, 64, 0}},
      {2 * b, effectParam(kDrive1, 90, d)}, {2 * b, {0x90, 62, 90}}, {2 * b, {0x90, 65, 90}},
      {2 * b + 10, effectParam(kDrive2, 70, d)}, {2 * b + 10, {0x90, 67, 80}}, {3 * b, {0x80, 62, 0}},
      {4 * b, effectType(0x01, 0x40, d)}, {4 * b + 10, effectAssign(3, true, d)}, {5 * b, {0x92, 40, 70}},
      {5 * b + 1, {0x92, 40, 0}}};
  e.insert(e.end(), rest.begin(), rest.end());
  std::stable_sort(e.begin(), e.end(), [](const TestEvent& x, const TestEvent& y) { return x.tick < y.tick; });
  return e;
}

Bytes buildSong(const RewriteCase& c) {
  if (c.format == 0) return smfFile(0, c.division, {trackChunk(effectTrack(c, true), c.runningStatus)});
  const std::vector<TestEvent> other{{0, {0xC1, 5}}, {c.barTicks, {0x91, 50, 60}}, {2 * c.barTicks, {0x91, 52, 60}},
                                     {2 * c.barTicks, {0x81, 50, 0}}, {3 * c.barTicks, {0x81, 52, 0}}};
  return smfFile(1, c.division,
                 {trackChunk(c.conductor), trackChunk(effectTrack(c, false), c.runningStatus),
                  trackChunk(other, c.runningStatus)});
}

class SongRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SongRewriteTest, ChangingTheSecondPointRewritesOnlyItsMessages) {
  const RewriteCase& c = GetParam();
  const Bytes original = buildSong(c);
  SongDocument doc = open(original);
  ASSERT_EQ(doc.pointCount(), 3);
  EffectSound sound = doc.soundAt(1);
  sound.setValue(kLevel1, 100);
  doc.setSound(1, sound);
  ASSERT_TRUE(doc.modified());
  const Bytes saved = doc.write(kModuleSpacing, 0x10).bytes;

  const DecodedSong before = decodeSong(original);
  const DecodedSong after = decodeSong(saved);
  ASSERT_EQ(after.tracks.size(), before.tracks.size());
  const int effects = c.format == 0 ? 0 : 1;
  for (std::size_t t = 0; t < before.tracks.size(); ++t) {
    if (static_cast<int>(t) == effects) continue;
    EXPECT_EQ(after.chunks[t], before.chunks[t]) << "track " << t;
  }

  // The drives of the point give way to the fewest messages from the
  // setup's sound: both drives and the level, in address order.
  const std::uint32_t point = 2 * c.barTicks;
  std::vector<TestEvent> kept;
  for (const TestEvent& e : before.tracks[effects])
    if (!(e.bytes.front() == 0xF0 && e.tick >= point && e.tick <= point + 10)) kept.push_back(e);
  const std::vector<TestEvent> expectedNew{{c.expectedTicks[0], effectParam(kDrive1, 90, c.device)},
                                           {c.expectedTicks[1], effectParam(kDrive2, 70, c.device)},
                                           {c.expectedTicks[2], effectParam(kLevel1, 100, c.device)}};
  std::vector<TestEvent> found;
  std::vector<TestEvent> rest;
  for (const TestEvent& e : after.tracks[effects]) {
    const bool fresh = e.bytes.front() == 0xF0 && e.tick >= point && e.tick < 3 * c.barTicks;
    (fresh ? found : rest).push_back(e);
  }
  EXPECT_EQ(found, expectedNew);
  EXPECT_EQ(rest, kept);

  // Read again, the song holds the new sound there and the rest as before.
  SongDocument reread = open(saved);
  ASSERT_EQ(reread.pointCount(), 3);
  EXPECT_EQ(reread.soundAt(0), doc.soundAt(0));
  EXPECT_EQ(reread.soundAt(1), sound);
  EXPECT_EQ(reread.soundAt(2), doc.soundAt(2));
  EXPECT_FALSE(reread.modified());
}

const RewriteCase kCases[] = {
    {"Format0Division480", 0, 480, 1920, false, 0x10, {{0, tempoEvent(500000)}}, {3840, 3879, 3918}},
    // 100 BPM, 60 BPM three ticks into the point: the wait spans both.
    {"Format1Division96TempoChangeInsideTheWait", 1, 96, 384, true, 0x10,
     {{0, tempoEvent(600000)}, {771, tempoEvent(1000000)}}, {768, 774, 778}},
    {"Format1Division960RunningStatus", 1, 960, 3840, true, 0x11, {{0, tempoEvent(428571)}}, {7680, 7770, 7860}},
    // 25 frames of 40 ticks: a tick is a millisecond; a beat counts half a second.
    {"Format0Smpte25x40", 0, 0xE728, 2000, true, 0x10, {}, {4000, 4040, 4080}},
    {"Format1ThreeFourBroadcastDevice", 1, 120, 360, false, 0x7F,
     {{0, meterEvent(3, 2)}, {0, tempoEvent(500000)}}, {720, 730, 740}},
};

// A message split over two events (its F0 packet at tick 30, its last
// packet at 400) takes nothing between them: the setup's new messages,
// due from tick 48 on, wait until the split message has ended.
TEST(SongRewrite, NewMessagesNeverGoInsideASplitExclusiveMessage) {
  const Bytes firstPacket{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01};
  const Bytes lastPacket{0xF7, 0x03, 0x30, 0x0F, 0xF7};
  const Bytes original = smfFile(0, 480,
                                 {trackChunk({{0, tempoEvent(500000)},
                                              {0, gsReset()},
                                              {10, effectType(0x11, 0x03)},
                                              {20, effectParam(kDrive1, 60)},
                                              {30, firstPacket},
                                              {400, lastPacket},
                                              {480, {0x90, 60, 100}}})});
  SongDocument doc = open(original);
  EffectSound sound = doc.soundAt(0);
  sound.setAssigned(GsPart(1), true);
  doc.setSound(0, sound);
  const SongBytes saved = doc.write(kModuleSpacing, 0x10);
  ASSERT_TRUE(saved.error.empty()) << saved.error;

  const std::vector<TestEvent> track = decodeSong(saved.bytes).tracks.at(0);
  const auto split = std::ranges::find_if(track, [&](const TestEvent& e) { return e.bytes == firstPacket; });
  ASSERT_NE(split, track.end());
  ASSERT_NE(split + 1, track.end());
  EXPECT_EQ((split + 1)->bytes, (Bytes{0xF7, 0x30, 0x0F, 0xF7}));
  const auto assign = std::ranges::find_if(track, [](const TestEvent& e) { return e.bytes == effectAssign(1, true); });
  ASSERT_NE(assign, track.end());
  EXPECT_GE(assign->tick, 400u);
  SongDocument reread = open(saved.bytes);
  EXPECT_EQ(reread.soundAt(0), sound);
}

INSTANTIATE_TEST_SUITE_P(Songs, SongRewriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gsod::test
