#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/MuseText.h"
#include "support/HexBytes.h"
#include "patch/MuseTextReader.h"
#include "patch/PatchFormat.h"
#include "patch/PatchMessages.h"
#include "patch/SmfWriter.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using test::hexBytes;

// Worked out by hand from the sliders' start positions and the checksum
// rule, in address order 03..06, 08..0B, 12..19.
const char* const kInitialHex =
    "F0 41 10 42 12 40 03 00 11 03 29 F7\n"
    "F0 41 10 42 12 40 03 03 00 3A F7\n"
    "F0 41 10 42 12 40 03 04 30 09 F7\n"
    "F0 41 10 42 12 40 03 05 01 37 F7\n"
    "F0 41 10 42 12 40 03 06 01 36 F7\n"
    "F0 41 10 42 12 40 03 08 01 34 F7\n"
    "F0 41 10 42 12 40 03 09 4C 68 F7\n"
    "F0 41 10 42 12 40 03 0A 03 30 F7\n"
    "F0 41 10 42 12 40 03 0B 01 31 F7\n"
    "F0 41 10 42 12 40 03 12 00 2B F7\n"
    "F0 41 10 42 12 40 03 13 60 4A F7\n"
    "F0 41 10 42 12 40 03 14 7F 2A F7\n"
    "F0 41 10 42 12 40 03 15 54 54 F7\n"
    "F0 41 10 42 12 40 03 16 7F 28 F7\n"
    "F0 41 10 42 12 40 03 17 28 7E F7\n"
    "F0 41 10 42 12 40 03 18 00 25 F7\n"
    "F0 41 10 42 12 40 03 19 00 24 F7\n"
    "F0 41 10 42 12 40 41 22 00 5D F7\n";

TEST(PatchWriters, InitialSoundGivesTheExactSyxAndHexText) {
  EXPECT_EQ(hexText(EffectSound::initial()), kInitialHex);
  EXPECT_EQ(syxBytes(EffectSound::initial()), hexBytes(kInitialHex));
  EXPECT_EQ(syxBytes(EffectSound::initial()).size(), 12u + 16u * 11u + 11u);
}

TEST(PatchWriters, DeviceIdChangesOnlyTheThirdByteOfEachMessage) {
  EffectSound sound = EffectSound::initial();
  sound.setAssigned(od::kPart1, true);
  const auto standard = patchMessages(sound);
  for (std::uint8_t id : {std::uint8_t{0x11}, std::uint8_t{0x1F}}) {
    const auto other = patchMessages(sound, GsDeviceId::fromByte(id));
    ASSERT_EQ(other.size(), standard.size());
    for (std::size_t m = 0; m < other.size(); ++m) {
      EXPECT_EQ(other[m][2], id);
      auto back = other[m];
      back[2] = 0x10;
      EXPECT_EQ(back, standard[m]) << "message " << m;
    }
  }
  EXPECT_EQ(hexLine(patchMessages(sound).back()), "F0 41 10 42 12 40 41 22 01 5C F7");
}

TEST(PatchWriters, OutOfRangeValuesAreHeldToTheSliderRange) {
  EffectSound sound = EffectSound::initial();
  sound.setValue(od::Od1Amp, 9);
  sound.setValue(od::Level, -3);
  const auto messages = patchMessages(sound);
  EXPECT_EQ(hexLine(messages[3]), "F0 41 10 42 12 40 03 05 03 35 F7");
  EXPECT_EQ(hexLine(messages[13]), "F0 41 10 42 12 40 03 16 00 27 F7");
}

// A reading of the MIDI file independent of the program's reader.
struct SmfEvent {
  std::uint32_t delta;
  std::vector<std::uint8_t> bytes;  // status onwards
};

std::uint32_t readVlq(const std::vector<std::uint8_t>& b, std::size_t& pos) {
  std::uint32_t v = 0;
  for (;;) {
    const std::uint8_t c = b.at(pos++);
    v = (v << 7) | (c & 0x7F);
    if (!(c & 0x80)) return v;
  }
}

TEST(PatchWriters, MidiFileHasExactChunksTempoAndMessagesFortyMillisecondsApart) {
  EffectSound sound = EffectSound::initial();
  sound.setAssigned(od::kPart1, true);
  sound.setValue(od::Od1Drive, 127);
  const auto smf = smfBytes(sound);
  ASSERT_GE(smf.size(), 22u);
  // MThd, length 6, format 0, one track, 500 ticks per quarter; MTrk.
  EXPECT_EQ(std::vector<std::uint8_t>(smf.begin(), smf.begin() + 18),
            hexBytes("4D 54 68 64 00 00 00 06 00 00 00 01 01 F4 4D 54 72 6B"));
  const std::uint32_t trackLength = (smf[18] << 24) | (smf[19] << 16) | (smf[20] << 8) | smf[21];
  EXPECT_EQ(trackLength, smf.size() - 22);
  const std::uint32_t ticksPerQuarter = (smf[12] << 8) | smf[13];

  std::vector<SmfEvent> events;
  for (std::size_t pos = 22; pos < smf.size();) {
    SmfEvent e;
    e.delta = readVlq(smf, pos);
    const std::size_t start = pos;
    const std::uint8_t status = smf.at(pos++);
    if (status == 0xFF) ++pos;
    ASSERT_TRUE(status == 0xFF || status == 0xF0) << int(status);
    const std::uint32_t length = readVlq(smf, pos);
    pos += length;
    ASSERT_LE(pos, smf.size());
    e.bytes.assign(smf.begin() + start, smf.begin() + pos);
    if (status == 0xF0) e.bytes.erase(e.bytes.begin() + 1, e.bytes.begin() + 2);  // the length byte
    events.push_back(e);
  }
  const auto messages = patchMessages(sound);
  ASSERT_EQ(events.size(), messages.size() + 2);
  EXPECT_EQ(events.front().delta, 0u);
  EXPECT_EQ(events.front().bytes, hexBytes("FF 51 03 07 A1 20"));
  const std::uint32_t usPerQuarter = (events.front().bytes[3] << 16) | (events.front().bytes[4] << 8) |
                                     events.front().bytes[5];
  for (std::size_t m = 0; m < messages.size(); ++m) {
    const SmfEvent& e = events[m + 1];
    EXPECT_EQ(e.bytes, messages[m]) << "message " << m;
    const double gapMs = double(e.delta) * usPerQuarter / ticksPerQuarter / 1000.0;
    if (m == 0) EXPECT_EQ(e.delta, 0u);
    else EXPECT_EQ(gapMs, 40.0) << "message " << m;
  }
  EXPECT_EQ(events.back().bytes, hexBytes("FF 2F 00"));
}

struct RoundTripCase {
  const char* name;
  EffectSound sound;
};

std::vector<RoundTripCase> roundTripCases() {
  std::vector<RoundTripCase> cases{{"initial", EffectSound::initial()}};
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  EffectSound top = EffectSound::initial(), bottom = EffectSound::initial(), mixed = EffectSound::initial();
  for (std::uint8_t offset : od::kRows) {
    top.setValue(offset, catalog.param(catalog.defaultType(), offset)->max);
    bottom.setValue(offset, 0);
  }
  top.setAssigned(od::kPart1, true);
  mixed.setValue(od::Od2Amp, 0);
  mixed.setValue(od::Od1Pan, 64);
  mixed.setValue(od::ToChorus, 0x25);  // checksum of 40 03 18 25 is 00
  mixed.setAssigned(od::kPart1, true);
  cases.push_back({"every slider at its top", top});
  cases.push_back({"every slider at zero", bottom});
  cases.push_back({"mixed", mixed});
  return cases;
}

// Every writer's output, read back by content detection, gives the sound
// complete: it starts with the effect type and ends with the assign.
TEST(PatchWriters, EveryFormatReadsBackTheSameSound) {
  for (const auto& c : roundTripCases()) {
    for (GsDeviceId id : {GsDeviceId{}, GsDeviceId::fromByte(0x17)}) {
      const std::string hex = hexText(c.sound, id);
      const struct {
        const char* format;
        std::vector<std::uint8_t> bytes;
      } outputs[] = {
          {"syx", syxBytes(c.sound, id)},
          {"mid", smfBytes(c.sound, id)},
          {"hex", std::vector<std::uint8_t>(hex.begin(), hex.end())},
      };
      for (const auto& out : outputs) {
        const PatchReadResult r = readPatch(out.bytes);
        ASSERT_TRUE(r.ok()) << c.name << " " << out.format << ": " << r.error().message();
        EXPECT_EQ(r.content().sound, c.sound) << c.name << " " << out.format;
        EXPECT_TRUE(r.content().typePresent && r.content().assignPresent.has(od::kPart1));
        EXPECT_EQ(r.content().ignoredMessages, 0);
        EXPECT_EQ(r.content().mergedOnto(EffectSound{}), c.sound) << c.name << " " << out.format;
      }
    }
  }
}

// The export's member lines are comments, so the assign stays as it was.
TEST(PatchWriters, MuseExportReadsBackItsValues) {
  for (const auto& c : roundTripCases()) {
    const std::string text = buildMuseText(c.sound, GsDeviceId{});
    const PatchReadResult r = readMuseText(text);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message();
    for (std::uint8_t offset : od::kRows)
      EXPECT_EQ(r.content().sound.value(offset), c.sound.value(offset)) << c.name << " offset " << int(offset);
    EXPECT_TRUE(r.content().typePresent);
    EXPECT_TRUE(r.content().assignPresent.empty());
    EXPECT_EQ(r.content().ignoredMessages, 0);
    for (bool assigned : {false, true}) {
      EffectSound current;
      current.setAssigned(od::kPart1, assigned);
      EffectSound expected = c.sound;
      expected.setAssigned(od::kPart1, assigned);
      EXPECT_EQ(r.content().mergedOnto(current), expected) << c.name;
    }
  }
}

}  // namespace
}  // namespace gsod
