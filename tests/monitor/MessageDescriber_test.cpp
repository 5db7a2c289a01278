#include "monitor/MessageDescriber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes gsReset(std::uint8_t deviceByte = 0x10) { return GsMessages::gsReset(GsDeviceId::fromByte(deviceByte)); }

Bytes dt1(std::uint8_t high, std::uint8_t mid, std::uint8_t low, std::uint8_t data,
          std::uint8_t deviceByte = 0x10) {
  return GsSysEx::dt1(GsDeviceId::fromByte(deviceByte), GsAddress(high, mid, low), data);
}

struct DescribeCase {
  Bytes message;
  std::string meaning;
};

// Each message described by a fresh describer (no bank or map seen yet).
TEST(MessageDescriber, OneMessageToItsMeaning) {
  const DescribeCase cases[] = {
      // The stored exclusive messages.
      {gsReset(), "GS reset"},
      {GsMessages::effectType(GsDeviceId{}, 0x1103), "EFX type OD1/OD2"},
      {GsMessages::effectAssign(GsDeviceId{}, GsPart(1), true), "EFX part 1 on"},
      {GsMessages::effectAssign(GsDeviceId{}, GsPart(1), false), "EFX part 1 off"},
      // Effect parameters by slider caption, value in decimal.
      {dt1(0x40, 0x03, 0x04, 49), "+OD1 Drive = 49"},
      // In the readouts' words, as the sliders show them.
      {dt1(0x40, 0x03, 0x03, 0), "OD1 Sel = Overdrive"},
      {dt1(0x40, 0x03, 0x14, 127), "OD2 Pan = R63"},
      {dt1(0x40, 0x03, 0x09, 127), "#OD2 Drive = 127"},
      {dt1(0x40, 0x03, 0x19, 0x24), "EFX To Dly = 36"},  // checksum 00
      // EFX assign of other part blocks: block 0 is part 10, A..F are 11..16.
      {dt1(0x40, 0x42, 0x22, 1), "EFX part 2 on"},
      {dt1(0x40, 0x49, 0x22, 0), "EFX part 9 off"},
      {dt1(0x40, 0x40, 0x22, 1), "EFX part 10 on"},
      {dt1(0x40, 0x4A, 0x22, 1), "EFX part 11 on"},
      {dt1(0x40, 0x4F, 0x22, 0), "EFX part 16 off"},
      // Other DT1: the address and data in hex.
      {dt1(0x40, 0x03, 0x1A, 0x05), "DT1 40 03 1A = 05"},
      {dt1(0x40, 0x03, 0x07, 0x01), "DT1 40 03 07 = 01"},   // a gap in the effect block
      {dt1(0x40, 0x41, 0x22, 0x02), "DT1 40 41 22 = 02"},   // not a switch value
      {dt1(0x40, 0x00, 0x7F, 0x01), "DT1 40 00 7F = 01"},   // not the reset data
      {dt1(0x41, 0x03, 0x04, 0x30), "DT1 41 03 04 = 30"},   // another block
      {{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x12, 0x03, 0x28, 0xF7},
       "EFX type 12 03"},  // a type the program does not describe
      // Device IDs other than 17 are named.
      {gsReset(0x11), "GS reset (dev 18)"},
      {dt1(0x40, 0x03, 0x04, 49, 0x1F), "+OD1 Drive = 49 (dev 32)"},
      {dt1(0x40, 0x03, 0x1A, 0x05, 0x1F), "DT1 40 03 1A = 05 (dev 32)"},
      // Channel 1 is not named; other channels are.
      {{0xB0, 10, 64}, "CC10 pan 64"},
      {{0xB0, 32, 4}, "CC32 tone map 4 (SC-8850)"},
      {{0xB0, 32, 3}, "CC32 tone map 3 (SC-88Pro)"},
      {{0xB0, 32, 2}, "CC32 tone map 2 (SC-88)"},
      {{0xB0, 32, 1}, "CC32 tone map 1 (SC-55)"},
      {{0xB0, 32, 0}, "CC32 tone map 0 (default)"},
      {{0xB0, 32, 5}, "CC32 tone map 5"},
      {{0xB0, 0, 0}, "CC0 bank 0"},
      {{0xB0, 0, 127}, "CC0 bank 127"},
      {{0xB0, 7, 100}, "CC7 100"},
      {{0xB9, 120, 0}, "All sound off ch 10"},
      {{0xB0, 121, 0}, "Reset all controllers"},
      {{0xBF, 123, 0}, "All notes off ch 16"},
      {{0xC0, 0}, "Program 1 Piano 1"},
      {{0xC0, 127}, "Program 128 Gun Shot"},
      {{0xC3, 0}, "Program 1 Piano 1 ch 4"},
      {{0x90, 48, 100}, "Note on 48 vel 100"},
      {{0x90, 48, 0}, "Note on 48 vel 0"},
      {{0x80, 48, 127}, "Note off 48 vel 127"},
      {{0x81, 60, 64}, "Note off 60 vel 64 ch 2"},
      {{0xA0, 48, 10}, "Key pressure 48 = 10"},
      {{0xD0, 90}, "Channel pressure 90"},
      {{0xE0, 0x00, 0x40}, "Pitch bend 8192"},
      {{0xE1, 0x7F, 0x7F}, "Pitch bend 16383 ch 2"},
      {{0xF8}, "System F8"},
      {{0xF2, 0x10, 0x20}, "System F2"},
      // Other exclusive data.
      {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, "SysEx 6 bytes"},
      {{0xF0, 0x41, 0x10, 0x42, 0x11, 0x40, 0x00, 0x7F, 0x00, 0x00, 0x01, 0x40, 0xF7},
       "RQ1 40 00 7F size 1"},
      {{0xF0, 0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7},
       "SysEx 11 bytes"},  // broadcast device, not one we address
  };
  for (const auto& c : cases) {
    MessageDescriber describer;
    EXPECT_EQ(describer.describe(c.message), c.meaning) << hexText(c.message);
  }
}

TEST(MessageDescriber, MalformedMessagesReadAsQuestionMark) {
  const Bytes cases[] = {
      {},
      {0x30, 0x64},                    // no status byte
      {0x90, 48},                      // short note on
      {0x90, 48, 100, 0},              // long note on
      {0xC0, 0, 0},                    // long program change
      {0xB0, 0x80, 0},                 // status byte as data
      {0xF7},                          // end without start
      {0xF8, 0x00},                    // real-time with data
      {0xF2, 0x10},                    // short song position
      {0xF0, 0x41, 0x10},              // no end
      {0xF0, 0x41, 0x90, 0x42, 0xF7},  // status byte inside
      {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x42, 0xF7},  // bad checksum
      {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x41, 0xF7},        // no data byte
      {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7},                                // no address
  };
  for (const auto& message : cases) {
    MessageDescriber describer;
    EXPECT_EQ(describer.describe(message), "?") << hexText(message);
  }
}

// The editor's own sequence: map and bank go before the program change, and
// the program is named from that map and bank.
TEST(MessageDescriber, ProgramIsNamedFromTheBankAndMapSeenOnItsChannel) {
  MessageDescriber describer;
  const auto describeAll = [&](std::initializer_list<Bytes> messages) {
    std::string last;
    for (const auto& m : messages) last = describer.describe(m);
    return last;
  };
  EXPECT_EQ(describeAll({{0xB0, 32, 1}, {0xB0, 0, 8}, {0xC0, 0}}), "Program 1 Piano 1w");
  EXPECT_EQ(describeAll({{0xB0, 32, 4}, {0xB0, 0, 1}, {0xC0, 0}}), "Program 1 UprightPiano");
  // No name at this bank in this map: the number only.
  EXPECT_EQ(describeAll({{0xB0, 32, 2}, {0xC0, 0}}), "Program 1");
  // Another channel keeps its own bank and map.
  EXPECT_EQ(describer.describe(Bytes{0xC1, 0}), "Program 1 Piano 1 ch 2");
  // Pan and other controllers leave them alone.
  EXPECT_EQ(describeAll({{0xB0, 32, 4}, {0xB0, 0, 1}, {0xB0, 10, 0}, {0xB0, 7, 1}, {0xC0, 0}}),
            "Program 1 UprightPiano");
  // A GS reset puts them back to bank 0 in the default map, whatever its device.
  EXPECT_EQ(describeAll({gsReset(0x15), {0xC0, 24}}),
            "Program 25 Nylon-str.Gt.");
  EXPECT_EQ(describeAll({{0xB0, 32, 1}, {0xC0, 24}}), "Program 25 Nylon Gt.");
}

TEST(MessageDescriber, HexTextIsUpperCaseSpaced) {
  const auto reset = gsReset();
  EXPECT_EQ(hexText(reset), "F0 41 10 42 12 40 00 7F 00 41 F7");
  EXPECT_EQ(hexText(Bytes{0x0A}), "0A");
  EXPECT_EQ(hexText(Bytes{}), "");
}

}  // namespace
}  // namespace gsod
