#include "settings/EditorSettings.h"

#include <algorithm>

namespace gsod {

void EditorSettings::load(const IniFile& ini) {
  const WindowGeometry firstRun;
  window.height = ini.readInteger(kWindowSection, kHeightKey, firstRun.height);
  window.width = ini.readInteger(kWindowSection, kWidthKey, firstRun.width);
  window.top = ini.readInteger(kWindowSection, kTopKey, firstRun.top);
  window.left = ini.readInteger(kWindowSection, kLeftKey, firstRun.left);
  deviceId = ini.readInteger(kDeviceSection, kDeviceIdKey, 0);
  deviceName = ini.readString(kDeviceSection, kDeviceNameKey, kNoDeviceName);
  // The tone table has maps 0..4 while controller 32 would take 0..127:
  // hold a hand-edited value to the nearest usable map.
  toneMap = std::clamp(ini.readInteger(kDeviceSection, kToneMapKey, kDefaultToneMap), 0,
                       kMaxToneMap);
  language = ini.readString(kUiSection, kLanguageKey, "");
}

void EditorSettings::save(IniFile& ini) const {
  ini.writeInteger(kWindowSection, kHeightKey, window.height);
  ini.writeInteger(kWindowSection, kWidthKey, window.width);
  ini.writeInteger(kWindowSection, kTopKey, window.top);
  ini.writeInteger(kWindowSection, kLeftKey, window.left);
  ini.writeInteger(kDeviceSection, kDeviceIdKey, deviceId);
  ini.writeString(kDeviceSection, kDeviceNameKey, deviceName);
  ini.writeInteger(kDeviceSection, kToneMapKey, toneMap);
  // Emptied (the system's language chosen), a key the file has is emptied too.
  if (!language.empty() || ini.hasKey(kUiSection, kLanguageKey)) ini.writeString(kUiSection, kLanguageKey, language);
}

}  // namespace gsod
