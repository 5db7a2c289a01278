#include <gtest/gtest.h>

#include "settings/PacingSettings.h"

namespace gsod {
namespace {

struct LoadCase {
  const char* file;
  PacingKind kind;
  PacingProfile profile;
};

TEST(PacingSettings, LoadPicksTheProfileAndHoldsCustomWaits) {
  PacingProfile customised = PacingProfile::classic();
  customised.afterFixedMs = 45;
  customised.beforeParameterMs = 0;
  customised.afterParameterMs = PacingSettings::kMaxWaitMs;
  const LoadCase cases[] = {
      {"", PacingKind::Classic, PacingProfile::classic()},
      {"[pacing]\r\nprofile=module\r\n", PacingKind::Module, PacingProfile::module()},
      {"[Pacing]\r\nProfile=Module\r\n", PacingKind::Module, PacingProfile::module()},
      {"[pacing]\r\nprofile=fast\r\n", PacingKind::Classic, PacingProfile::classic()},
      // Custom keys matter only to the custom profile; missing ones are classic,
      // negative or huge ones are held to the range.
      {"[pacing]\r\nprofile=module\r\nafter_fixed_ms=45\r\n", PacingKind::Module,
       PacingProfile::module()},
      {"[pacing]\r\nprofile=custom\r\nafter_fixed_ms=45\r\nbefore_parameter_ms=-5\r\n"
       "after_parameter_ms=99999\r\n",
       PacingKind::Custom, customised},
      {"[pacing]\r\nprofile=custom\r\n", PacingKind::Custom, PacingProfile::classic()},
  };
  for (const LoadCase& c : cases) {
    PacingSettings s;
    s.load(IniFile::parse(c.file));
    EXPECT_EQ(s.kind, c.kind) << c.file;
    EXPECT_EQ(s.profile(), c.profile) << c.file;
  }
}

TEST(PacingSettings, DefaultsLeaveTheFileAsItWas) {
  IniFile ini = IniFile::parse("[dev]\r\nmap=4\r\n");
  PacingSettings s;
  s.load(ini);
  s.save(ini);
  EXPECT_EQ(ini.serialize(), "[dev]\r\nmap=4\r\n\r\n");
}

TEST(PacingSettings, SaveKeepsTheChoiceAndTheCustomWaits) {
  IniFile ini;
  PacingSettings s;
  s.kind = PacingKind::Custom;
  s.custom = PacingProfile::module();
  s.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[pacing]\r\nprofile=custom\r\nafter_fixed_ms=40\r\nafter_reset_ms=50\r\n"
            "before_parameter_ms=0\r\nafter_parameter_ms=40\r\nopen_retry_ms=500\r\n"
            "switch_after_reset_ms=50\r\nswitch_hold_ms=0\r\nswitch_settle_ms=0\r\n\r\n");
  PacingSettings back;
  back.load(ini);
  EXPECT_EQ(back.profile(), PacingProfile::module());

  // Back to classic: the key that is in the file now says so.
  s.kind = PacingKind::Classic;
  s.save(ini);
  back.load(ini);
  EXPECT_EQ(back.kind, PacingKind::Classic);
  EXPECT_EQ(back.custom, PacingProfile::module()) << "custom waits are kept for later";
}

// Editing starts from the custom waits once there are any, the module's
// before; waits the user set stay in the file, even the classic ones.
TEST(PacingSettings, CustomWaitsToEditStayOnceGiven) {
  PacingProfile named = PacingProfile::classic();
  named.afterFixedMs = 45;
  const struct {
    const char* file;
    PacingProfile toEdit;
  } cases[] = {
      {"", PacingProfile::module()},
      {"[pacing]\r\nprofile=module\r\n", PacingProfile::module()},
      {"[pacing]\r\nprofile=module\r\nafter_fixed_ms=45\r\n", named},
      // In use without a key: the classic waits it runs with.
      {"[pacing]\r\nprofile=custom\r\n", PacingProfile::classic()},
  };
  for (const auto& c : cases) {
    PacingSettings s;
    s.load(IniFile::parse(c.file));
    EXPECT_EQ(s.customToEdit(), c.toEdit) << c.file;
  }

  IniFile ini;
  PacingSettings s;
  s.chooseCustom(PacingProfile::classic());
  EXPECT_EQ(s.profile(), PacingProfile::classic());
  s.kind = PacingKind::Module;
  s.save(ini);
  PacingSettings back;
  back.load(ini);
  EXPECT_EQ(back.kind, PacingKind::Module);
  EXPECT_EQ(back.customToEdit(), PacingProfile::classic()) << ini.serialize();
}

}  // namespace
}  // namespace gsod
