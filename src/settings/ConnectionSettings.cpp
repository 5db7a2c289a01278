#include "settings/ConnectionSettings.h"

namespace gsod {

namespace {

void writeUnlessDefault(IniFile& ini, const char* section, const char* key, int value,
                        int defaultValue) {
  if (value != defaultValue || ini.hasKey(section, key)) ini.writeInteger(section, key, value);
}

}  // namespace

void ConnectionSettings::load(const IniFile& ini) {
  const ConnectionSettings defaults;
  moduleDeviceId = GsDeviceId(
      ini.readInteger(kDeviceSection, kModuleDeviceIdKey, defaults.moduleDeviceId.number()));
  autoReconnect = ini.readInteger(kDeviceSection, kAutoReconnectKey, defaults.autoReconnect) != 0;
  resetOnStart = ini.readInteger(kDeviceSection, kResetOnStartKey, defaults.resetOnStart) != 0;
  effectOffOnQuit = ini.readInteger(kDeviceSection, kEffectOffOnQuitKey, defaults.effectOffOnQuit) != 0;
  monitorShown = ini.readInteger(kWindowSection, kMonitorKey, defaults.monitorShown) != 0;
  libraryShown = ini.readInteger(kWindowSection, kLibraryKey, defaults.libraryShown) != 0;
}

void ConnectionSettings::save(IniFile& ini) const {
  const ConnectionSettings defaults;
  writeUnlessDefault(ini, kDeviceSection, kModuleDeviceIdKey, moduleDeviceId.number(),
                     defaults.moduleDeviceId.number());
  writeUnlessDefault(ini, kDeviceSection, kAutoReconnectKey, autoReconnect,
                     defaults.autoReconnect);
  writeUnlessDefault(ini, kDeviceSection, kResetOnStartKey, resetOnStart, defaults.resetOnStart);
  writeUnlessDefault(ini, kDeviceSection, kEffectOffOnQuitKey, effectOffOnQuit,
                     defaults.effectOffOnQuit);
  writeUnlessDefault(ini, kWindowSection, kMonitorKey, monitorShown, defaults.monitorShown);
  writeUnlessDefault(ini, kWindowSection, kLibraryKey, libraryShown, defaults.libraryShown);
}

}  // namespace gsod
