#include "editor/ThruLane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CallLog.h"
#include "support/HexBytes.h"

// What thru sends for what arrives, byte for byte.
namespace gsod {
namespace {

using test::hexBytes;
using Kind = InputMessage::Kind;
using Lines = std::vector<std::string>;

InputMessage channel(const char* hex) { return {.kind = Kind::Channel, .bytes = hexBytes(hex)}; }

Lines lines(const std::vector<std::vector<std::uint8_t>>& messages) {
  Lines out;
  for (const auto& m : messages) out.push_back(test::hex(m));
  return out;
}

// The short messages of one pass; nothing may go to the paced lane.
Lines passed(ThruLane& lane, const char* hex, int part, ThruMode mode = ThruMode::Part) {
  const ThruOutput out = lane.pass(channel(hex), GsPart(part), mode);
  EXPECT_TRUE(out.paced.empty()) << hex;
  return lines(out.immediate);
}

TEST(ThruMode, SettingsNamesBothWays) {
  for (ThruMode mode : {ThruMode::Part, ThruMode::AsIs, ThruMode::Off})
    EXPECT_EQ(parseThruMode(thruModeName(mode)), mode) << thruModeName(mode);
  EXPECT_STREQ(thruModeName(ThruMode::AsIs), "as_is");
  EXPECT_EQ(parseThruMode("PART"), ThruMode::Part);
  EXPECT_EQ(parseThruMode("As_Is"), ThruMode::AsIs);
  for (const char* text : {"", "asis", "as is", "part ", "thru", "offf"})
    EXPECT_EQ(parseThruMode(text), std::nullopt) << '"' << text << '"';
}

// Every kind of channel message, from channel 3 and from channel 16, with
// part 5 or part 1 selected.
TEST(ThruLane, ChannelMessagesInEachMode) {
  const struct {
    const char* in;
    int part;
    ThruMode mode;
    Lines out;
  } cases[] = {
      {"92 3C 64", 5, ThruMode::Part, {"94 3C 64"}},
      {"92 3C 64", 5, ThruMode::AsIs, {"92 3C 64"}},
      {"92 3C 64", 5, ThruMode::Off, {}},
      {"82 3C 40", 5, ThruMode::Part, {"84 3C 40"}},
      {"82 3C 40", 5, ThruMode::AsIs, {"82 3C 40"}},
      {"92 3C 00", 5, ThruMode::Part, {"94 3C 00"}},
      {"A2 3C 20", 5, ThruMode::Part, {"A4 3C 20"}},
      {"A2 3C 20", 5, ThruMode::AsIs, {"A2 3C 20"}},
      {"B2 07 64", 5, ThruMode::Part, {"B4 07 64"}},
      {"B2 07 64", 5, ThruMode::AsIs, {"B2 07 64"}},
      {"B2 07 64", 5, ThruMode::Off, {}},
      {"C2 05", 5, ThruMode::Part, {"C4 05"}},
      {"C2 05", 5, ThruMode::AsIs, {"C2 05"}},
      {"D2 30", 5, ThruMode::Part, {"D4 30"}},
      {"D2 30", 5, ThruMode::AsIs, {"D2 30"}},
      {"E2 00 40", 5, ThruMode::Part, {"E4 00 40"}},
      {"E2 00 40", 5, ThruMode::AsIs, {"E2 00 40"}},
      {"E2 00 40", 5, ThruMode::Off, {}},
      {"9F 3C 64", 1, ThruMode::Part, {"90 3C 64"}},
      {"9F 3C 64", 1, ThruMode::AsIs, {"9F 3C 64"}},
      {"B0 01 7F", 16, ThruMode::Part, {"BF 01 7F"}},
      {"EF 7F 7F", 16, ThruMode::AsIs, {"EF 7F 7F"}},
  };
  for (const auto& c : cases) {
    ThruLane lane;
    EXPECT_EQ(passed(lane, c.in, c.part, c.mode), c.out)
        << c.in << " part " << c.part << " " << thruModeName(c.mode);
  }
}

// A note ends where it started, whatever part or mode is chosen by then;
// once ended it is forgotten.
TEST(ThruLane, NotesEndOnTheChannelTheyStartedOn) {
  ThruLane lane;
  EXPECT_EQ(passed(lane, "90 3C 64", 1), Lines{"90 3C 64"});
  EXPECT_EQ(passed(lane, "90 40 64", 2), Lines{"91 40 64"});
  EXPECT_EQ(passed(lane, "95 43 64", 3), Lines{"92 43 64"});
  // Part 3 selected now.
  EXPECT_EQ(passed(lane, "A0 3C 10", 3), Lines{"A0 3C 10"});
  EXPECT_EQ(passed(lane, "A0 3C 11", 3), Lines{"A0 3C 11"}) << "aftertouch ends nothing";
  EXPECT_EQ(passed(lane, "B0 40 7F", 3), Lines{"B2 40 7F"});
  EXPECT_EQ(passed(lane, "80 3C 40", 3), Lines{"80 3C 40"});
  EXPECT_EQ(passed(lane, "90 40 00", 3), Lines{"91 40 00"});
  EXPECT_EQ(passed(lane, "85 43 40", 3, ThruMode::AsIs), Lines{"82 43 40"});
  // Ended: a second Note Off and an aftertouch follow the part again.
  EXPECT_EQ(passed(lane, "80 3C 40", 4), Lines{"83 3C 40"});
  EXPECT_EQ(passed(lane, "A0 40 10", 4), Lines{"A3 40 10"});
}

// The same key on two input channels is two notes.
TEST(ThruLane, NotesAreKeptPerInputChannel) {
  ThruLane lane;
  EXPECT_EQ(passed(lane, "90 3C 64", 1), Lines{"90 3C 64"});
  EXPECT_EQ(passed(lane, "91 3C 64", 2), Lines{"91 3C 64"});
  EXPECT_EQ(passed(lane, "81 3C 40", 7), Lines{"81 3C 40"});
  EXPECT_EQ(passed(lane, "80 3C 40", 7), Lines{"80 3C 40"});
}

// Struck again while it holds a note on another part's channel, a key
// ends that note there first; on the same channel the module has it.
TEST(ThruLane, KeyStruckAgainWhileHeld) {
  ThruLane lane;
  EXPECT_EQ(passed(lane, "90 3C 64", 1), Lines{"90 3C 64"});
  EXPECT_EQ(passed(lane, "90 3C 50", 2), (Lines{"80 3C 7F", "91 3C 50"}));
  EXPECT_EQ(passed(lane, "90 3C 40", 2), Lines{"91 3C 40"});
  EXPECT_EQ(passed(lane, "80 3C 40", 3), Lines{"81 3C 40"});
  EXPECT_EQ(lines(lane.endAll().immediate), (Lines{"B0 7B 00", "B1 7B 00"}));
}

TEST(ThruLane, EndAllEndsHeldNotesThenEveryUsedChannelAndForgets) {
  ThruLane lane;
  passed(lane, "90 3C 64", 1);
  passed(lane, "90 40 64", 2);
  passed(lane, "B0 07 64", 3);
  passed(lane, "90 30 64", 4);
  passed(lane, "80 30 40", 4);
  passed(lane, "9F 24 64", 1, ThruMode::AsIs);
  passed(lane, "C0 01", 1, ThruMode::Off);  // sends nothing, uses no channel
  ThruOutput out = lane.endAll();
  EXPECT_EQ(lines(out.immediate), (Lines{"80 3C 7F", "81 40 7F", "8F 24 7F", "B0 7B 00", "B1 7B 00",
                                         "B2 7B 00", "B3 7B 00", "BF 7B 00"}));
  EXPECT_TRUE(out.paced.empty());
  EXPECT_EQ(lane.endAll(), ThruOutput{});
  // The old notes are gone: their Note Off follows the part.
  EXPECT_EQ(passed(lane, "80 3C 40", 5), Lines{"84 3C 40"});
  EXPECT_EQ(lines(lane.endAll().immediate), Lines{"B4 7B 00"});
}

TEST(ThruLane, SysExGoesWholeToThePacedLane) {
  for (const char* hex : {"F0 41 10 42 12 40 03 04 30 09 F7", "F0 7E 7F 09 01 F7"}) {
    const InputMessage m{.kind = Kind::SysEx, .bytes = hexBytes(hex)};
    for (ThruMode mode : {ThruMode::Part, ThruMode::AsIs}) {
      ThruLane lane;
      EXPECT_EQ(lane.pass(m, GsPart(5), mode), (ThruOutput{.paced = {hexBytes(hex)}}))
          << hex << " " << thruModeName(mode);
      EXPECT_EQ(lane.endAll(), ThruOutput{}) << "SysEx uses no channel";
    }
    ThruLane lane;
    EXPECT_EQ(lane.pass(m, GsPart(5), ThruMode::Off), ThruOutput{}) << hex;
  }
}

TEST(ThruLane, SystemMessagesAndDropsPassNothing) {
  using Reason = InputMessage::DropReason;
  const InputMessage cases[] = {
      {.kind = Kind::RealTime, .bytes = {0xF8}},
      {.kind = Kind::RealTime, .bytes = {0xFA}},
      {.kind = Kind::RealTime, .bytes = {0xFE}},
      {.kind = Kind::RealTime, .bytes = {0xFF}},
      {.kind = Kind::SystemCommon, .bytes = hexBytes("F2 10 02")},
      {.kind = Kind::SystemCommon, .bytes = hexBytes("F3 01")},
      {.kind = Kind::SystemCommon, .bytes = hexBytes("F1 20")},
      {.kind = Kind::SystemCommon, .bytes = hexBytes("F6")},
      {.kind = Kind::Dropped, .bytes = hexBytes("90 3C"), .reason = Reason::Incomplete, .droppedSize = 2},
      {.kind = Kind::Dropped, .bytes = hexBytes("F0 41 10"), .reason = Reason::UnterminatedSysEx,
       .droppedSize = 3},
  };
  for (const InputMessage& m : cases)
    for (ThruMode mode : {ThruMode::Part, ThruMode::AsIs, ThruMode::Off}) {
      ThruLane lane;
      EXPECT_EQ(lane.pass(m, GsPart(5), mode), ThruOutput{}) << m << " " << thruModeName(mode);
    }
}

}  // namespace
}  // namespace gsod
