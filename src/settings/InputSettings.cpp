#include "settings/InputSettings.h"

namespace gsod {

void InputSettings::load(const IniFile& ini) {
  const InputSettings defaults;
  inputName = ini.readString(kDeviceSection, kInputKey, kNoInputName);
  if (inputName == kNoInputName) inputName.clear();
  followInput = ini.readInteger(kDeviceSection, kFollowInputKey, defaults.followInput) != 0;
  // A value the program does not know keeps the default.
  thru = parseThruMode(ini.readString(kDeviceSection, kThruKey, thruModeName(defaults.thru)))
             .value_or(defaults.thru);
}

void InputSettings::save(IniFile& ini) const {
  const InputSettings defaults;
  if (!inputName.empty() || ini.hasKey(kDeviceSection, kInputKey))
    ini.writeString(kDeviceSection, kInputKey, inputName.empty() ? kNoInputName : inputName);
  if (followInput != defaults.followInput || ini.hasKey(kDeviceSection, kFollowInputKey))
    ini.writeInteger(kDeviceSection, kFollowInputKey, followInput);
  if (thru != defaults.thru || ini.hasKey(kDeviceSection, kThruKey))
    ini.writeString(kDeviceSection, kThruKey, thruModeName(thru));
}

}  // namespace gsod
