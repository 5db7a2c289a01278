#include "settings/SessionSettings.h"

#include <gtest/gtest.h>

#include "settings/EditorSettings.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

constexpr const char* kInitialValues = "0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0";
// The controller settings at their defaults, as the second format writes
// them.
constexpr const char* kInitialControls = "0,64,0,64,1";

IniFile sectionWith(const std::string& values, const std::string& assign,
                    const std::string& active, const std::string& other) {
  return IniFile::parse("[effect]\r\nvalues=" + values + "\r\nassign=" + assign +
                        "\r\nactive_slot=" + active + "\r\nother_slot=" + other + "\r\n");
}

TEST(SessionSettings, SavedStateComesBack) {
  SessionSettings saved;
  saved.sound.setValue(od::Od1Drive, 100);
  saved.sound.setValue(od::Od2Amp, 0);
  saved.sound.setAssigned(od::kPart1, true);
  saved.otherSlot.setValue(od::ToDelay, 127);
  saved.otherSlotUsed = true;
  saved.slotBActive = true;
  IniFile ini;
  saved.save(ini);
  // The first format's keys, then the second's.
  const std::string firstFormat =
      "[effect]\r\nvalues=0,100,1,1,0,96,1,76,0,1,127,84,127,40,0,0\r\nassign=1\r\n"
      "active_slot=B\r\nother_slot=0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,127,0\r\n";
  EXPECT_EQ(ini.serialize(), firstFormat + "format=2\r\ntype=11 03\r\nparts=1\r\ncontrols=" +
                                 kInitialControls + "\r\nother_type=11 03\r\nother_parts=-\r\nother_controls=" +
                                 kInitialControls + "\r\nother_used=1\r\n\r\n");
  // What this run wrote, and what an older run wrote for the same state.
  for (const std::string& text : {ini.serialize(), firstFormat + "\r\n"}) {
    SessionSettings loaded;
    loaded.load(IniFile::parse(text));
    EXPECT_EQ(loaded.sound, saved.sound) << text;
    EXPECT_EQ(loaded.otherSlot, saved.otherSlot) << text;
    EXPECT_TRUE(loaded.slotBActive) << text;
    EXPECT_TRUE(loaded.otherSlotUsed) << text;
  }
}

// Whether the slot not shown was ever used: as saved, or for a section
// written before it was kept, whether that slot holds anything but the
// start sound (or is the one shown).
TEST(SessionSettings, OtherSlotUsedAsSavedOrAsItsSoundTells) {
  const std::string startOther = std::string(kInitialValues) + ",0";
  const std::string changedOther = "0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,127,0";
  struct Case {
    const char* name;
    std::string text;
    bool used;
  };
  const Case cases[] = {
      {"older file, start sound in A's place", sectionWith(kInitialValues, "0", "A", startOther).serialize(), false},
      {"older file, B holds its own", sectionWith(kInitialValues, "0", "A", changedOther).serialize(), true},
      {"older file, B shown", sectionWith(kInitialValues, "0", "B", startOther).serialize(), true},
      {"saved unused", sectionWith(kInitialValues, "0", "A", changedOther).serialize() + "other_used=0\r\n", false},
      {"saved used", sectionWith(kInitialValues, "0", "A", startOther).serialize() + "other_used=1\r\n", true},
  };
  for (const Case& c : cases) {
    SessionSettings loaded;
    loaded.load(IniFile::parse(c.text));
    EXPECT_EQ(loaded.otherSlotUsed, c.used) << c.name;
  }
}

// Any fault in the section gives the initial state, never half of it.
TEST(SessionSettings, GarbledSectionGivesTheInitialState) {
  const std::string other = std::string(kInitialValues) + ",0";
  const std::string changed = "1,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0";
  struct Case {
    const char* name;
    IniFile ini;
  };
  const Case cases[] = {
      {"missing section", IniFile::parse("[window]\r\nHeight=5\r\n")},
      {"fifteen values", sectionWith("1,48,1,1,0,96,1,76,3,1,127,84,127,40,0", "0", "A", other)},
      {"seventeen values", sectionWith(changed + ",0", "0", "A", other)},
      {"value out of range (Sel 2)", sectionWith("2,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0", "0", "A", other)},
      {"negative value", sectionWith("1,-1,1,1,0,96,1,76,3,1,127,84,127,40,0,0", "0", "A", other)},
      {"not a number", sectionWith("1,x,1,1,0,96,1,76,3,1,127,84,127,40,0,0", "0", "A", other)},
      {"empty field", sectionWith("1,,1,1,0,96,1,76,3,1,127,84,127,40,0,0", "0", "A", other)},
      {"assign 2", sectionWith(changed, "2", "A", other)},
      {"slot C", sectionWith(changed, "0", "C", other)},
      {"other slot without assign", sectionWith(changed, "0", "A", kInitialValues)},
      {"missing assign", IniFile::parse("[effect]\r\nvalues=" + changed + "\r\nactive_slot=A\r\n"
                                        "other_slot=" + other + "\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionSettings s;
    s.sound.setValue(od::Level, 5);  // load must not keep anything from before
    s.load(c.ini);
    EXPECT_EQ(s.sound, EffectSound::initial());
    EXPECT_EQ(s.otherSlot, EffectSound::initial());
    EXPECT_FALSE(s.slotBActive);
  }
  SessionSettings good;
  good.load(sectionWith(" 1, 48,1,1,0,96,1,76,3,1,127,84,127,40,0,0 ", "0", "A", other));
  EXPECT_EQ(good.sound.value(od::Od1Select), 1) << "blanks around numbers are fine";
}

// A file written by an older run keeps its bytes while the effect is
// still at its initial state; once a section exists it is kept up to date.
TEST(SessionSettings, InitialStateAddsNoSectionButUpdatesAnExistingOne) {
  IniFile ini;
  EditorSettings{}.save(ini);
  const std::string before = ini.serialize();
  SessionSettings{}.save(ini);
  EXPECT_EQ(ini.serialize(), before);

  SessionSettings changed;
  changed.sound.setValue(od::Od1Select, 1);
  changed.save(ini);
  EXPECT_EQ(ini.serialize().substr(0, before.size()), before) << "the effect goes last";
  SessionSettings{}.save(ini);
  EXPECT_EQ(ini.serialize(), before + "[effect]\r\nvalues=" + kInitialValues +
                                 "\r\nassign=0\r\nactive_slot=A\r\nother_slot=" +
                                 kInitialValues + ",0\r\nformat=2\r\ntype=11 03\r\nparts=-\r\ncontrols=" +
                                 kInitialControls + "\r\nother_type=11 03\r\nother_parts=-\r\nother_controls=" +
                                 kInitialControls + "\r\nother_used=0\r\n\r\n");
}

}  // namespace
}  // namespace gsod
