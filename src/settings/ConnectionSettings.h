#pragma once
#include "gs/GsDeviceId.h"
#include "settings/IniFile.h"

namespace gsod {

// What the connection row remembers besides the pacing: the GS device ID,
// whether a port that comes back is reopened, what start-up and quitting
// do to the module, and whether the monitor and the library are shown. A key is written only when it differs from its default or the
// file has it already, so a file of defaults stays as it was.
class ConnectionSettings {
 public:
  static constexpr const char* kDeviceSection = "dev";
  // The module's GS device ID, 17..32 (byte 10h..1Fh).
  static constexpr const char* kModuleDeviceIdKey = "device_id";
  // 1: reopen a vanished port when it comes back, then send everything.
  static constexpr const char* kAutoReconnectKey = "auto_reconnect";
  // 1: start-up resets the module and sends the sound; 0: attach to what
  // runs there and send nothing until asked.
  static constexpr const char* kResetOnStartKey = "reset_on_start";
  // 1: quitting switches the effect off for the parts that have it.
  static constexpr const char* kEffectOffOnQuitKey = "effect_off_on_quit";
  static constexpr const char* kWindowSection = "window";
  // 1: the MIDI monitor panel is shown.
  static constexpr const char* kMonitorKey = "monitor";
  // 1: the library panel is shown.
  static constexpr const char* kLibraryKey = "library";

  GsDeviceId moduleDeviceId;
  bool autoReconnect = true;
  bool resetOnStart = true;
  bool effectOffOnQuit = true;
  bool monitorShown = true;
  bool libraryShown = false;

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
