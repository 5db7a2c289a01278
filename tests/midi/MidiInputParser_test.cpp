#include "midi/MidiInputParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/HexBytes.h"

// Bytes in, whole messages out, whatever the chunking.
namespace gsod {
namespace {

using test::hexBytes;
using test::joined;
using Kind = InputMessage::Kind;
using Reason = InputMessage::DropReason;
using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<InputMessage>;

InputMessage channel(const char* hex) { return {.kind = Kind::Channel, .bytes = hexBytes(hex)}; }
InputMessage system(const char* hex) { return {.kind = Kind::SystemCommon, .bytes = hexBytes(hex)}; }
InputMessage realTime(std::uint8_t b) { return {.kind = Kind::RealTime, .bytes = {b}}; }
InputMessage sysEx(Bytes bytes) { return {.kind = Kind::SysEx, .bytes = std::move(bytes)}; }
InputMessage dropped(Reason reason, std::size_t size, Bytes shown) {
  return {.kind = Kind::Dropped, .bytes = std::move(shown), .reason = reason, .droppedSize = size};
}
InputMessage dropped(Reason reason, std::size_t size, const char* shown) {
  return dropped(reason, size, hexBytes(shown));
}

// F0, `length` - 2 data bytes counting up, F7: `length` bytes in all.
Bytes sysExOfLength(std::size_t length, std::size_t realTimeAt = 0) {
  Bytes b{0xF0};
  for (std::size_t i = 0; i + 2 < length; ++i) {
    if (realTimeAt != 0 && i == realTimeAt) b.push_back(0xF8);
    b.push_back(static_cast<std::uint8_t>(i % 0x80));
  }
  b.push_back(0xF7);
  return b;
}
Bytes withoutEnd(Bytes b) {
  b.pop_back();
  return b;
}
Bytes withoutRealTime(Bytes b) {
  std::erase_if(b, [](std::uint8_t x) { return x >= 0xF8; });
  return b;
}
Bytes head(const Bytes& b) { return Bytes(b.begin(), b.begin() + MidiInputParser::kDroppedBytesKept); }

Messages parse(std::span<const std::uint8_t> bytes, std::size_t chunk) {
  MidiInputParser parser;
  Messages out;
  for (std::size_t at = 0; at < bytes.size(); at += chunk)
    parser.feed(bytes.subspan(at, std::min(chunk, bytes.size() - at)), out);
  return out;
}

Messages parseSplitAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  MidiInputParser parser;
  Messages out;
  parser.feed(bytes.first(at), out);
  parser.feed(bytes.subspan(at), out);
  return out;
}

struct Case {
  std::string name;
  Bytes input;
  Messages expected;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Bytes kLongest = sysExOfLength(MidiInputParser::kMaxSysExBytes, 100);
const Bytes kTooLong = sysExOfLength(MidiInputParser::kMaxSysExBytes + 1, 100);

std::vector<Case> cases() {
  return {
      {"notes", hexBytes("90 3C 64 80 3C 40"), {channel("90 3C 64"), channel("80 3C 40")}},
      {"running status", hexBytes("90 3C 64 3E 64 40 00"),
       {channel("90 3C 64"), channel("90 3E 64"), channel("90 40 00")}},
      {"one data byte kinds", hexBytes("C5 07 08 D5 40 41"),
       {channel("C5 07"), channel("C5 08"), channel("D5 40"), channel("D5 41")}},
      {"pitch bend and controller", hexBytes("E0 00 40 B3 07 64"),
       {channel("E0 00 40"), channel("B3 07 64")}},
      {"system common lengths", hexBytes("F1 23 F2 10 20 F3 05 F6 F4 F5"),
       {system("F1 23"), system("F2 10 20"), system("F3 05"), system("F6"), system("F4"), system("F5")}},
      {"system common cancels running status", hexBytes("90 3C 64 F6 3E 64 B0 07 64"),
       {channel("90 3C 64"), system("F6"), dropped(Reason::StrayData, 2, "3E 64"), channel("B0 07 64")}},
      {"SysEx cancels running status", hexBytes("90 3C 64 F0 7D F7 3E 64 C0 01"),
       {channel("90 3C 64"), sysEx(hexBytes("F0 7D F7")), dropped(Reason::StrayData, 2, "3E 64"),
        channel("C0 01")}},
      {"real-time keeps running status", hexBytes("90 3C 64 F8 3E 64"),
       {channel("90 3C 64"), realTime(0xF8), channel("90 3E 64")}},
      {"real-time between status and data", hexBytes("90 FA 3C FE 64 F2 FF 01 02"),
       {realTime(0xFA), realTime(0xFE), channel("90 3C 64"), realTime(0xFF), system("F2 01 02")}},
      {"GS data set", hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7"),
       {sysEx(hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7"))}},
      {"real-time inside SysEx ignored", hexBytes("F0 41 F8 10 FE FA 42 F7 FC"),
       {sysEx(hexBytes("F0 41 10 42 F7")), realTime(0xFC)}},
      {"empty SysEx", hexBytes("F0 F7"), {sysEx(hexBytes("F0 F7"))}},
      {"stray data first", hexBytes("3C 64 90 3C 64"),
       {dropped(Reason::StrayData, 2, "3C 64"), channel("90 3C 64")}},
      {"real-time inside stray data", hexBytes("3C F8 64 90 3C 64"),
       {realTime(0xF8), dropped(Reason::StrayData, 2, "3C 64"), channel("90 3C 64")}},
      {"stray end cancels running status", hexBytes("90 3C 64 F7 3E 64 90 3E 00"),
       {channel("90 3C 64"), dropped(Reason::StrayEnd, 1, "F7"), dropped(Reason::StrayData, 2, "3E 64"),
        channel("90 3E 00")}},
      {"SysEx cut by a channel status", hexBytes("F0 41 10 90 3C 64"),
       {dropped(Reason::UnterminatedSysEx, 3, "F0 41 10"), channel("90 3C 64")}},
      {"SysEx cut by another SysEx", hexBytes("F0 41 F0 42 F7"),
       {dropped(Reason::UnterminatedSysEx, 2, "F0 41"), sysEx(hexBytes("F0 42 F7"))}},
      {"SysEx cut by system common", hexBytes("F0 41 F6"),
       {dropped(Reason::UnterminatedSysEx, 2, "F0 41"), system("F6")}},
      {"channel message cut short", hexBytes("90 3C B0 07 64"),
       {dropped(Reason::Incomplete, 2, "90 3C"), channel("B0 07 64")}},
      {"running-status message cut short", hexBytes("90 3C 64 3E F6"),
       {channel("90 3C 64"), dropped(Reason::Incomplete, 2, "90 3E"), system("F6")}},
      {"system common cut short", hexBytes("F2 10 F0 F7"),
       {dropped(Reason::Incomplete, 2, "F2 10"), sysEx(hexBytes("F0 F7"))}},
      {"longest SysEx", kLongest, {sysEx(withoutRealTime(kLongest))}},
      {"SysEx one byte too long", joined({kTooLong, hexBytes("90 3C 64")}),
       {dropped(Reason::SysExTooLong, MidiInputParser::kMaxSysExBytes + 1, head(kTooLong)),
        channel("90 3C 64")}},
      {"too long SysEx cut by a status", joined({withoutEnd(kTooLong), hexBytes("90 3C 64")}),
       {dropped(Reason::SysExTooLong, MidiInputParser::kMaxSysExBytes, head(kTooLong)), channel("90 3C 64")}},
  };
}

class MidiInputParserCases : public ::testing::TestWithParam<Case> {};

TEST_P(MidiInputParserCases, DeliversTheSameMessagesWhateverTheChunking) {
  const Case& c = GetParam();
  EXPECT_EQ(parse(c.input, c.input.size()), c.expected) << "in one chunk";
  EXPECT_EQ(parse(c.input, 1), c.expected) << "byte by byte";
  EXPECT_EQ(parse(c.input, 3), c.expected) << "three bytes at a time";
  for (std::size_t at = 1; at < c.input.size(); ++at)
    ASSERT_EQ(parseSplitAt(c.input, at), c.expected) << "split at " << at;
}

INSTANTIATE_TEST_SUITE_P(All, MidiInputParserCases, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(MidiInputParser, RestartDropsTheMessageInProgressAndTheRunningStatus) {
  MidiInputParser parser;
  Messages out;
  parser.feed(hexBytes("90 3C 64 F0 41"), out);
  parser.restart(out);
  parser.feed(hexBytes("10 F7"), out);  // the rest of a SysEx from the old port
  parser.feed(hexBytes("B0 07 64"), out);
  parser.restart(out);
  parser.feed(hexBytes("07 70 C0 05"), out);  // running status from the old port
  const Messages expected{channel("90 3C 64"),
                          dropped(Reason::UnterminatedSysEx, 2, "F0 41"),
                          dropped(Reason::StrayData, 1, "10"),
                          dropped(Reason::StrayEnd, 1, "F7"),
                          channel("B0 07 64"),
                          dropped(Reason::StrayData, 2, "07 70"),
                          channel("C0 05")};
  EXPECT_EQ(out, expected);
}

TEST(MidiInputParser, AHoleDropsTheMessageAroundItAndIsReported) {
  MidiInputParser parser;
  Messages out;
  parser.feed(hexBytes("90 3C 64 3E"), out);
  parser.lose(40, out);
  parser.feed(hexBytes("64 90 40 64"), out);
  const Messages expected{channel("90 3C 64"), dropped(Reason::Incomplete, 2, "90 3E"),
                          dropped(Reason::Lost, 40, ""), dropped(Reason::StrayData, 1, "64"),
                          channel("90 40 64")};
  EXPECT_EQ(out, expected);
}

TEST(MidiInputParser, TakesARunOfTheInputServiceAsItsMarksSay) {
  MidiInputParser parser;
  Messages out;
  parser.feed(ReceivedBytes{.bytes = hexBytes("F0 41")}, out);
  parser.feed(ReceivedBytes{.portOpened = true, .lostBefore = 3, .bytes = hexBytes("42 F7 C0 05")}, out);
  const Messages expected{dropped(Reason::UnterminatedSysEx, 2, "F0 41"), dropped(Reason::Lost, 3, ""),
                          dropped(Reason::StrayData, 1, "42"), dropped(Reason::StrayEnd, 1, "F7"),
                          channel("C0 05")};
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace gsod
