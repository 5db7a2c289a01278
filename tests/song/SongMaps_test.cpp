#include <gtest/gtest.h>

#include <variant>

#include "song/MeterMap.h"
#include "song/SongReader.h"
#include "song/TempoMap.h"
#include "song/SongFiles.h"

namespace gsod::test {
namespace {

Song songOf(std::uint16_t division, const std::vector<TestEvent>& conductor, const std::vector<TestEvent>& other = {}) {
  auto r = readSong(smfFile(1, division, {trackChunk(conductor), trackChunk(other)}));
  if (auto* e = std::get_if<PatchError>(&r)) ADD_FAILURE() << e->message();
  return std::get<Song>(std::move(r));
}

struct PositionCase {
  const char* name;
  std::uint16_t division;
  std::vector<TestEvent> conductor;
  std::uint32_t tick;
  const char* text;
};

class MeterPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MeterPositions, ReadAsBarsBeatsAndTicks) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(MeterMap(songOf(c.division, c.conductor)).text(c.tick), c.text);
}

const PositionCase kPositions[] = {
    {"SongStart", 480, {}, 0, "1:1:000"},
    {"FourFourUntilASignature", 480, {}, 4 * 1920 + 480 + 7, "5:2:007"},
    {"ThreeFour", 96, {{0, meterEvent(3, 2)}}, 3 * 288 + 2 * 96 + 95, "4:3:095"},
    {"SixEightCountsEighths", 480, {{0, meterEvent(6, 3)}}, 1440 + 5 * 240, "2:6:000"},
    // Two 4/4 bars, then 3/4 from bar 3 on.
    {"ChangeAtABar", 96, {{768, meterEvent(3, 2)}}, 768 + 288 + 96, "4:2:000"},
    // A signature half-way through bar 2 starts bar 3 there.
    {"ChangeMidBar", 96, {{576, meterEvent(2, 2)}}, 576 + 192, "4:1:000"},
    {"SignatureInAnotherTrack", 96, {}, 0, "1:1:000"},
    // 25 fps x 40 ticks: half a second (500 ticks) a beat, four a bar.
    {"Smpte", 0xE728, {}, 2000 + 1500 + 20, "2:4:020"},
};

INSTANTIATE_TEST_SUITE_P(Songs, MeterPositions, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeterMap, TakesSignaturesFromEveryTrackAndListsBars) {
  const MeterMap meter(songOf(96, {}, {{384, meterEvent(2, 2)}}));
  EXPECT_EQ(meter.text(384 + 192), "3:1:000");
  EXPECT_EQ(meter.beatTicks(0), 96u);
  EXPECT_EQ(meter.barStarts(800, 100), (std::vector<std::uint32_t>{0, 384, 576, 768}));
}

struct WaitCase {
  const char* name;
  std::uint16_t division;
  std::vector<TestEvent> conductor;
  std::uint32_t from;
  int ms;
  std::uint32_t ticks;
};

class TempoWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TempoWaits, RoundUpToWholeTicks) {
  const WaitCase& c = GetParam();
  EXPECT_EQ(TempoMap(songOf(c.division, c.conductor)).ticksFor(c.from, c.ms), c.ticks);
}

const WaitCase kWaits[] = {
    {"DefaultTempoExact", 500, {}, 0, 40, 40},
    {"DefaultTempoRoundsUp", 480, {}, 100, 40, 39},
    {"AfterATempoChange", 96, {{200, tempoEvent(1000000)}}, 300, 50, 5},
    {"BeforeATempoChange", 96, {{200, tempoEvent(1000000)}}, 0, 50, 10},
    // 3 ticks at 6250 us, then 10416.7 us a tick: 40 ms need 3 more.
    {"AcrossATempoChange", 96, {{0, tempoEvent(600000)}, {771, tempoEvent(1000000)}}, 768, 40, 6},
    {"LaterOfTwoAtOneTick", 96, {{0, tempoEvent(250000)}, {0, tempoEvent(1000000)}}, 0, 50, 5},
    {"SmpteDropFrame", 0xE302, {}, 0, 40, 3},  // 29.97 x 2 ticks: 16.7 ms a tick
    {"NoWait", 96, {}, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Songs, TempoWaits, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gsod::test
