#include "patch/SmfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch/PatchMessages.h"
#include "patch/SmfWriter.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using test::gsDataSet;
using test::hexBytes;
using test::joined;
using Bytes = std::vector<std::uint8_t>;

const Bytes kTypeMessage = hexBytes("F0 41 10 42 12 40 03 00 11 03 29 F7");
const Bytes kEndOfTrack = hexBytes("00 FF 2F 00");

Bytes chunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(n >> shift));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes smf(unsigned format, unsigned tracks, std::initializer_list<Bytes> chunks) {
  Bytes out = chunk("MThd", {0, std::uint8_t(format), 0, std::uint8_t(tracks), 0x01, 0xE0});
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

Bytes oneTrack(const Bytes& events) { return smf(0, 1, {chunk("MTrk", events)}); }

// Delta 0 and an F0 event carrying `message`.
Bytes sysexEvent(const Bytes& message) {
  Bytes out{0x00, 0xF0, std::uint8_t(message.size() - 1)};
  out.insert(out.end(), message.begin() + 1, message.end());
  return out;
}

struct BadCase {
  const char* name;
  Bytes bytes;
  std::string problem;
  std::string where;
};

TEST(SmfReader, BadInputGivesOneErrorNamingTrackEventAndOffset) {
  const Bytes written = smfBytes(EffectSound::initial());
  Bytes badSum = written;
  badSum[54] = 0x3B;  // checksum 3A of "OD1 Sel", the third event
  Bytes format2 = written;
  format2[9] = 2;
  Bytes shortHeader = written;
  shortHeader[7] = 2;
  const std::size_t trackLength = written.size() - 22;

  const BadCase cases[] = {
      {"wrong checksum", badSum, "Wrong checksum: 3A expected, 3B found", "track 1, event 3, byte offset 44"},
      {"amp 5", oneTrack(joined({sysexEvent(kTypeMessage), sysexEvent(gsDataSet({0x40, 0x03, 0x0A, 0x05}))})),
       "Value out of range: \"OD2 Amp\" takes 0 to 3, not 5", "track 1, event 2, byte offset 37"},
      {"unknown effect type", oneTrack(sysexEvent(gsDataSet({0x40, 0x03, 0x00, 0x7F, 0x10}))),
       "Unknown effect type: 7F 10 (not in this program's list of effects)", "track 1, event 1, byte offset 23"},
      {"not a MIDI file", hexBytes("4D 54 68 78 00 00 00 06 00 00 00 01 01 E0"),
       "Not a Standard MIDI File: no MThd header", "byte offset 0"},
      {"header cut short", hexBytes("4D 54 68 64 00 00 00 06 00 00"), "Truncated file: the MThd header is cut short",
       "byte offset 0"},
      {"header length 2", shortHeader, "Bad MThd header: length 2", "byte offset 4"},
      {"format 2", format2, "MIDI file format 2 is not read (only formats 0 and 1)", "byte offset 8"},
      {"track cut short", Bytes(written.begin(), written.end() - 10),
       "Truncated track: its chunk claims " + std::to_string(trackLength) + " bytes, the file has " +
           std::to_string(trackLength - 10) + " left",
       "track 1, byte offset 14"},
      {"second track missing", smf(1, 2, {chunk("MTrk", joined({sysexEvent(kTypeMessage), kEndOfTrack}))}),
       "Truncated file: track 2 of 2 is missing", "byte offset 40"},
      {"delta of five bytes", oneTrack(hexBytes("FF FF FF FF 7F FF 2F 00")),
       "Bad delta time: a variable-length number longer than four bytes", "track 1, event 1, byte offset 22"},
      {"meta event cut", oneTrack(hexBytes("00 FF 2F")), "Truncated event: the track ends inside a meta event",
       "track 1, event 1, byte offset 23"},
      {"track ends after a delta", oneTrack(hexBytes("81")), "Truncated event: the track ends inside a delta time",
       "track 1, event 1, byte offset 22"},
      {"nothing after the delta", oneTrack(hexBytes("00")), "Truncated event: the track ends after its delta time",
       "track 1, event 1, byte offset 23"},
      {"data byte first", oneTrack(hexBytes("00 3C 40")), "Data byte 3C without a running status",
       "track 1, event 1, byte offset 23"},
      {"running status ends at an exclusive event",
       oneTrack(joined({hexBytes("00 90 3C 40"), sysexEvent(kTypeMessage), hexBytes("00 3C 00")})),
       "Data byte 3C without a running status", "track 1, event 3, byte offset 41"},
      {"undefined status", oneTrack(hexBytes("00 F4 00")), "Undefined event status F4",
       "track 1, event 1, byte offset 23"},
      {"channel message cut", oneTrack(hexBytes("00 90 3C")),
       "Truncated event: the track ends inside a channel message", "track 1, event 1, byte offset 23"},
      {"status in channel data", oneTrack(hexBytes("00 90 3C 90 00")), "Status byte 90 where a data byte belongs",
       "track 1, event 1, byte offset 23"},
      {"exclusive longer than the track", oneTrack(hexBytes("00 F0 7F 41")),
       "Truncated event: the exclusive event claims 127 bytes, the track has 1 left",
       "track 1, event 1, byte offset 23"},
      {"status inside an exclusive event", oneTrack(hexBytes("00 F0 03 41 90 F7")),
       "Status byte 90 inside an exclusive message", "track 1, event 1, byte offset 23"},
      {"note inside a divided message", oneTrack(hexBytes("00 F0 05 41 10 42 12 40 00 90 3C 40")),
       "Exclusive message not finished: another event comes before its F7", "track 1, event 2, byte offset 31"},
      {"F0 inside a divided message", oneTrack(joined({hexBytes("00 F0 02 41 10"), sysexEvent(kTypeMessage)})),
       "Exclusive message not finished: a new F0 comes before its F7", "track 1, event 2, byte offset 28"},
      {"divided message never finished", oneTrack(joined({hexBytes("00 F0 02 41 10"), kEndOfTrack})),
       "Exclusive message not finished: the track ends before its F7", "track 1, event 2, byte offset 28"},
      {"notes only", oneTrack(joined({hexBytes("00 90 3C 40 60 3C 00"), kEndOfTrack})), "No effect data in the file",
       ""},
  };
  for (const auto& c : cases) {
    const PatchReadResult r = readSmf(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().problem, c.problem) << c.name;
    EXPECT_EQ(r.error().where, c.where) << c.name;
  }
}

TEST(SmfReader, ReadsDividedMessagesEscapesRunningStatusAndSeveralTracks) {
  const Bytes gsReset = hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7");
  const Bytes drive = gsDataSet({0x40, 0x03, 0x04, 0x11});
  const Bytes level = gsDataSet({0x40, 0x03, 0x13, 0x22});
  const Bytes assign = gsDataSet({0x40, 0x41, 0x22, 0x01});
  Bytes escapedAssign{0x00, 0xF7, std::uint8_t(assign.size())};
  escapedAssign.insert(escapedAssign.end(), assign.begin(), assign.end());

  const Bytes tempoTrack = chunk("MTrk", joined({hexBytes("00 FF 51 03 07 A1 20"), kEndOfTrack}));
  const Bytes dataTrack = chunk(
      "MTrk", joined({
                  sysexEvent(gsReset),
                  hexBytes("00 F0 05 41 10 42 12 40"),                // the type, divided in three
                  hexBytes("10 F7 02 03 00 00 FF 01 01 41 10 F7 04 11 03 29 F7"),  // a meta event between
                  hexBytes("00 90 3C 40 10 3C 00 00 3E 40 00 B0 07 64 00 C0 05 00 D0 20"),  // running status
                  sysexEvent(drive),
                  hexBytes("00 F7 01 F8"),                            // an escape: a clock, not a message
                  escapedAssign,
                  kEndOfTrack,
                  sysexEvent(level),                                  // after the end: not read
              }));
  const Bytes file = joined({smf(1, 2, {tempoTrack, chunk("XFIH", hexBytes("01 02 03")), dataTrack}),
                             hexBytes("00 00 00")});  // padding after the last track
  const PatchReadResult r = readSmf(file);
  ASSERT_TRUE(r.ok()) << r.error().message();
  EffectSound expected = EffectSound::initial();
  expected.setValue(od::Od1Drive, 0x11);
  expected.setAssigned(od::kPart1, true);
  EXPECT_EQ(r.content().sound, expected);
  EXPECT_TRUE(r.content().typePresent);
  EXPECT_EQ(r.content().assignPresent, PartSet::of({1}));
  EXPECT_EQ(r.content().ignoredMessages, 1);  // the GS reset; notes are not messages
}

// A track without its end-of-track event still gives what it holds.
TEST(SmfReader, TrackWithoutEndOfTrackIsReadToItsEnd) {
  const PatchReadResult r = readSmf(oneTrack(sysexEvent(gsDataSet({0x40, 0x03, 0x19, 0x05}))));
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().sound.value(od::ToDelay), 5);
  EXPECT_FALSE(r.content().typePresent);
}

}  // namespace
}  // namespace gsod
