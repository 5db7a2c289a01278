#include "patch/SyxReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch/PatchMessages.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using test::gsDataSet;
using test::hexBytes;
using test::joined;
using Bytes = std::vector<std::uint8_t>;

const Bytes kType = hexBytes("F0 41 10 42 12 40 03 00 11 03 29 F7");

struct BadCase {
  const char* name;
  Bytes bytes;
  std::string problem;
  std::string where;
};

// The initial .syx with its first parameter's checksum (3A) spoilt.
Bytes badChecksumFile() {
  Bytes b = syxBytes(EffectSound::initial());
  b[12 + 9] = 0x3B;
  return b;
}

TEST(SyxReader, BadInputGivesOneErrorNamingProblemAndOffset) {
  const Bytes initial = syxBytes(EffectSound::initial());
  const BadCase cases[] = {
      {"wrong checksum", badChecksumFile(), "Wrong checksum: 3A expected, 3B found", "byte offset 12"},
      {"amp 5", joined({kType, gsDataSet({0x40, 0x03, 0x05, 0x05})}),
       "Value out of range: \"OD1 Amp\" takes 0 to 3, not 5", "byte offset 12"},
      {"switch 2", gsDataSet({0x40, 0x03, 0x0B, 0x02}), "Value out of range: \"OD2 Smp Sw\" takes 0 to 1, not 2",
       "byte offset 0"},
      {"assign 2", joined({kType, gsDataSet({0x40, 0x41, 0x22, 0x02})}),
       "Value out of range: the effect assign of part 1 takes 0 or 1, not 2", "byte offset 12"},
      {"unknown effect type", gsDataSet({0x40, 0x03, 0x00, 0x7F, 0x00}),
       "Unknown effect type: 7F 00 (not in this program's list of effects)", "byte offset 0"},
      {"type without its second byte", gsDataSet({0x40, 0x03, 0x00, 0x11}),
       "Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message", "byte offset 0"},
      {"type second byte alone", gsDataSet({0x40, 0x03, 0x01, 0x03}),
       "Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message", "byte offset 0"},
      {"data set without data", hexBytes("F0 41 10 42 12 40 03 04 F7"),
       "Incomplete GS data-set message: it needs an address, data and a checksum", "byte offset 0"},
      {"cut short", Bytes(initial.begin(), initial.end() - 1),
       "Truncated exclusive message: the file ends before its F7", "byte offset 188"},
      {"cut after F0", joined({kType, {0xF0}}), "Truncated exclusive message: the file ends before its F7",
       "byte offset 12"},
      {"byte between messages", joined({kType, {0x00}, initial}),
       "Unexpected byte 00 where an exclusive message (F0) should start", "byte offset 12"},
      {"text file", hexBytes("2A 44 41 54 41"), "Unexpected byte 2A where an exclusive message (F0) should start",
       "byte offset 0"},
      {"status inside", hexBytes("F0 41 10 90 3C 40 F7"), "Status byte 90 inside an exclusive message",
       "byte offset 3"},
      {"F0 inside", joined({hexBytes("F0 41 10 42"), kType}), "Status byte F0 inside an exclusive message",
       "byte offset 4"},
      {"empty", {}, "No effect data in the file", ""},
      {"only a GS reset", hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7"), "No effect data in the file", ""},
  };
  for (const auto& c : cases) {
    const PatchReadResult r = readSyx(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().problem, c.problem) << c.name;
    EXPECT_EQ(r.error().where, c.where) << c.name;
  }
  EXPECT_EQ(readSyx(badChecksumFile()).error().message(), "Wrong checksum: 3A expected, 3B found (byte offset 12)");
}

// Well-formed messages meant for something else are counted, never applied.
TEST(SyxReader, OtherWellFormedMessagesAreIgnoredAndCounted) {
  const Bytes other = joined({
      hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7"),     // GS reset
      hexBytes("F0 43 10 4C 00 00 7E 00 F7"),           // XG system on
      hexBytes("F0 7E 7F 09 01 F7"),                    // GM on
      gsDataSet({0x40, 0x03, 0x04, 0x10}, 0x00),        // device ID 1
      gsDataSet({0x40, 0x03, 0x04, 0x10}, 0x20),        // device ID 33
      hexBytes("F0 41 10 42 11 40 03 04 00 00 01 38 F7"),  // a data request
      hexBytes("F0 41 10 45 12 10 00 00 00 70 F7"),     // SC display, model 45
      gsDataSet({0x40, 0x03, 0x02, 0x05}),              // inside the block, but no setting of the type
      hexBytes("F0 F7"),
  });
  // Part 2's assign and the controller settings belong to the effect: taken.
  const Bytes file = joined({other, gsDataSet({0x40, 0x03, 0x04, 0x64}), gsDataSet({0x40, 0x42, 0x22, 0x01}),
                             gsDataSet({0x40, 0x03, 0x1B, 0x01})});
  const PatchReadResult r = readSyx(file);
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().ignoredMessages, 9);
  EXPECT_EQ(r.content().sound.value(od::Od1Drive), 0x64);
  EXPECT_TRUE(r.content().sound.assigned(GsPart(2)));
  EXPECT_EQ(r.content().assignPresent, PartSet::of({2}));
  EXPECT_EQ(r.content().sound.value(od::ControlSource1), 1);
  EXPECT_EQ(readSyx(other).error().problem, "No effect data in the file");
}

TEST(SyxReader, AcceptsDeviceIdsSeventeenToThirtyTwoAndBroadcast) {
  for (std::uint8_t id : {0x10, 0x11, 0x1F, 0x7F}) {
    // Written here byte by byte: the writers never address 7Fh.
    Bytes file;
    for (Bytes m : patchMessages(EffectSound::initial())) {
      m[2] = id;
      file.insert(file.end(), m.begin(), m.end());
    }
    const PatchReadResult r = readSyx(file);
    ASSERT_TRUE(r.ok()) << id;
    EXPECT_EQ(r.content().sound, EffectSound::initial()) << id;
  }
}

// What a partial file does to the window: the module resets every
// parameter when it receives the type, so messages before a type count
// for nothing and the parameters it does not name take initial values.
TEST(SyxReader, PartialFilesMergeAsTheModuleWouldTakeThem) {
  const Bytes drive100 = gsDataSet({0x40, 0x03, 0x04, 100});
  const Bytes level7 = gsDataSet({0x40, 0x03, 0x16, 7});
  EffectSound current = EffectSound::initial();
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  for (std::uint8_t offset : catalog.offsets(catalog.defaultType())) current.setValue(offset, 1);
  current.setAssigned(od::kPart1, true);

  EffectSound onlyDrive = current;
  onlyDrive.setValue(od::Od1Drive, 100);
  EffectSound typeThenDrive = EffectSound::initial();
  typeThenDrive.setValue(od::Od1Drive, 100);
  typeThenDrive.setAssigned(od::kPart1, true);
  EffectSound driveThenType = EffectSound::initial();
  driveThenType.setAssigned(od::kPart1, true);
  EffectSound typeThenDriveAndLevel = typeThenDrive;
  typeThenDriveAndLevel.setValue(od::Level, 7);

  const struct {
    const char* name;
    Bytes bytes;
    bool typePresent;
    std::size_t presentCount;
    EffectSound merged;
  } cases[] = {
      {"drive alone keeps the rest", drive100, false, 1, onlyDrive},
      {"type then drive", joined({kType, drive100}), true, 1, typeThenDrive},
      {"drive then type: the type resets it", joined({drive100, kType}), true, 0, driveThenType},
      {"one message writing type, a gap and Sel", gsDataSet({0x40, 0x03, 0x00, 0x11, 0x03, 0x00, 0x01}), true, 1,
       [] {
         EffectSound s = EffectSound::initial();
         s.setValue(od::Od1Select, 1);
         s.setAssigned(od::kPart1, true);
         return s;
       }()},
      {"repeated: the last wins", joined({kType, gsDataSet({0x40, 0x03, 0x04, 5}), drive100, level7}), true, 2,
       typeThenDriveAndLevel},
      {"a send then the type: the type keeps it", joined({gsDataSet({0x40, 0x03, od::ToReverb, 90}), kType}), true, 1,
       [] {
         EffectSound s = EffectSound::initial();
         s.setValue(od::ToReverb, 90);
         s.setAssigned(od::kPart1, true);
         return s;
       }()},
  };
  for (const auto& c : cases) {
    const PatchReadResult r = readSyx(c.bytes);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message();
    EXPECT_EQ(r.content().typePresent, c.typePresent) << c.name;
    EXPECT_TRUE(r.content().assignPresent.empty()) << c.name;
    std::size_t present = 0;
    for (bool p : r.content().present) present += p;
    EXPECT_EQ(present, c.presentCount) << c.name;
    EXPECT_EQ(r.content().mergedOnto(current), c.merged) << c.name;
  }
}

// A block write covering several sliders, as librarians dump them.
TEST(SyxReader, OneMessageMayWriteSeveralConsecutiveSliders) {
  const PatchReadResult r = readSyx(gsDataSet({0x40, 0x03, 0x03, 0x01, 0x7F, 0x02, 0x00}));
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r.content().sound.value(od::Od1Select), 1);
  EXPECT_EQ(r.content().sound.value(od::Od1Drive), 127);
  EXPECT_EQ(r.content().sound.value(od::Od1Amp), 2);
  EXPECT_EQ(r.content().sound.value(od::Od1AmpSwitch), 0);
  EXPECT_EQ(r.content().ignoredMessages, 0);
  // The range check covers every byte of the block.
  EXPECT_EQ(readSyx(gsDataSet({0x40, 0x03, 0x03, 0x01, 0x7F, 0x04})).error().problem,
            "Value out of range: \"OD1 Amp\" takes 0 to 3, not 4");
}

}  // namespace
}  // namespace gsod
