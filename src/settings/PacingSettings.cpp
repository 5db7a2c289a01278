#include "settings/PacingSettings.h"

#include <algorithm>
#include <array>
#include <string>

namespace gsod {

namespace {

struct WaitKey {
  const char* key;
  int PacingProfile::*wait;
};

constexpr std::array<WaitKey, 8> kWaitKeys{{
    {PacingSettings::kAfterFixedKey, &PacingProfile::afterFixedMs},
    {PacingSettings::kAfterResetKey, &PacingProfile::afterResetMs},
    {PacingSettings::kBeforeParameterKey, &PacingProfile::beforeParameterMs},
    {PacingSettings::kAfterParameterKey, &PacingProfile::afterParameterMs},
    {PacingSettings::kOpenRetryKey, &PacingProfile::openRetryMs},
    {PacingSettings::kSwitchAfterResetKey, &PacingProfile::switchAfterResetMs},
    {PacingSettings::kSwitchHoldKey, &PacingProfile::switchHoldMs},
    {PacingSettings::kSwitchSettleKey, &PacingProfile::switchSettleMs},
}};

}  // namespace

PacingProfile PacingSettings::profile() const {
  switch (kind) {
    case PacingKind::Classic: return PacingProfile::classic();
    case PacingKind::Module: return PacingProfile::module();
    case PacingKind::Custom: return custom;
  }
  return PacingProfile::classic();
}

PacingProfile PacingSettings::customToEdit() const {
  return customGiven || kind == PacingKind::Custom ? custom : PacingProfile::module();
}

void PacingSettings::chooseCustom(const PacingProfile& waits) {
  kind = PacingKind::Custom;
  custom = waits;
  customGiven = true;
}

void PacingSettings::load(const IniFile& ini) {
  const std::string name = ini.readString(kSection, kProfileKey, pacingKindName(PacingKind::Classic));
  kind = parsePacingKind(name).value_or(PacingKind::Classic);
  const PacingProfile base = PacingProfile::classic();
  customGiven = false;
  for (const WaitKey& k : kWaitKeys) {
    custom.*k.wait = std::clamp(ini.readInteger(kSection, k.key, base.*k.wait), 0, kMaxWaitMs);
    customGiven = customGiven || ini.hasKey(kSection, k.key);
  }
}

void PacingSettings::save(IniFile& ini) const {
  const bool keep = ini.hasKey(kSection, kProfileKey);
  if (keep || kind != PacingKind::Classic)
    ini.writeString(kSection, kProfileKey, pacingKindName(kind));
  const PacingProfile base = PacingProfile::classic();
  for (const WaitKey& k : kWaitKeys)
    if (customGiven || ini.hasKey(kSection, k.key) || custom.*k.wait != base.*k.wait ||
        kind == PacingKind::Custom)
      ini.writeInteger(kSection, k.key, custom.*k.wait);
}

}  // namespace gsod
