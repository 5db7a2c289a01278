#include "settings/SessionSettings.h"

#include <gtest/gtest.h>

#include "settings/EditorSettings.h"

namespace gsod {
namespace {

using P = EffectParam;

constexpr const char* kInitialValues = "0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,0";

IniFile sectionWith(const std::string& values, const std::string& assign,
                    const std::string& active, const std::string& other) {
  return IniFile::parse("[effect]\r\nvalues=" + values + "\r\nassign=" + assign +
                        "\r\nactive_slot=" + active + "\r\nother_slot=" + other + "\r\n");
}

TEST(SessionSettings, SavedStateComesBack) {
  SessionSettings saved;
  saved.sound.value(P::Od1Drive) = 100;
  saved.sound.value(P::Od2Amp) = 0;
  saved.sound.assigned = true;
  saved.otherSlot.value(P::ToDelay) = 127;
  saved.slotBActive = true;
  IniFile ini;
  saved.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[effect]\r\nvalues=0,100,1,1,0,96,1,76,0,1,127,84,127,40,0,0\r\nassign=1\r\n"
            "active_slot=B\r\nother_slot=0,48,1,1,0,96,1,76,3,1,127,84,127,40,0,127,0\r\n\r\n");
  SessionSettings loaded;
  loaded.load(IniFile::parse(ini.serialize()));
  EXPECT_EQ(loaded.sound, saved.sound);
  EXPECT_EQ(loaded.otherSlot, saved.otherSlot);
  EXPECT_TRUE(loaded.slotBActive);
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
    s.sound.value(P::Level) = 5;  // load must not keep anything from before
    s.load(c.ini);
    EXPECT_EQ(s.sound, EffectSound::initial());
    EXPECT_EQ(s.otherSlot, EffectSound::initial());
    EXPECT_FALSE(s.slotBActive);
  }
  SessionSettings good;
  good.load(sectionWith(" 1, 48,1,1,0,96,1,76,3,1,127,84,127,40,0,0 ", "0", "A", other));
  EXPECT_EQ(good.sound.value(P::Od1Select), 1) << "blanks around numbers are fine";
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
  changed.sound.value(P::Od1Select) = 1;
  changed.save(ini);
  EXPECT_EQ(ini.serialize().substr(0, before.size()), before) << "the effect goes last";
  SessionSettings{}.save(ini);
  EXPECT_EQ(ini.serialize(), before + "[effect]\r\nvalues=" + kInitialValues +
                                 "\r\nassign=0\r\nactive_slot=A\r\nother_slot=" +
                                 kInitialValues + ",0\r\n\r\n");
}

}  // namespace
}  // namespace gsod
