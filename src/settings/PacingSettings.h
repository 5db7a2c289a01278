#pragma once
#include "midi/PacingProfile.h"
#include "settings/IniFile.h"

namespace gsod {

// The chosen pacing and the waits of the custom one, under [pacing]. A
// file that never had the section gets none while everything is at its
// default, so it stays as it was.
class PacingSettings {
 public:
  static constexpr const char* kSection = "pacing";
  static constexpr const char* kProfileKey = "profile";
  // The custom waits, one key per wait (milliseconds).
  static constexpr const char* kAfterFixedKey = "after_fixed_ms";
  static constexpr const char* kAfterResetKey = "after_reset_ms";
  static constexpr const char* kBeforeParameterKey = "before_parameter_ms";
  static constexpr const char* kAfterParameterKey = "after_parameter_ms";
  static constexpr const char* kOpenRetryKey = "open_retry_ms";
  static constexpr const char* kSwitchAfterResetKey = "switch_after_reset_ms";
  static constexpr const char* kSwitchHoldKey = "switch_hold_ms";
  static constexpr const char* kSwitchSettleKey = "switch_settle_ms";
  // Longer waits are taken for typing errors and held to this.
  static constexpr int kMaxWaitMs = 10000;

  PacingKind kind = PacingKind::Classic;
  // Missing custom keys take the classic wait.
  PacingProfile custom = PacingProfile::classic();
  // Whether the custom waits were ever given: named in the file or set by
  // the user. Once they are, the file keeps all of them.
  bool customGiven = false;

  // The waits of the chosen kind.
  PacingProfile profile() const;
  // Where editing the custom waits starts: the custom ones once given or
  // in use, else the module's, which the user lengthens where needed.
  PacingProfile customToEdit() const;
  // The user's own waits, chosen.
  void chooseCustom(const PacingProfile& waits);

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
