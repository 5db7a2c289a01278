#pragma once
#include "gs/GsDeviceId.h"
#include "settings/IniFile.h"

namespace gsod {

// What the connection row remembers besides the pacing: the GS device ID,
// whether a port that comes back is reopened, and whether the monitor is
// shown. A key is written only when it differs from its default or the
// file has it already, so a file of defaults stays as it was.
class ConnectionSettings {
 public:
  static constexpr const char* kDeviceSection = "dev";
  // The module's GS device ID, 17..32 (byte 10h..1Fh).
  static constexpr const char* kModuleDeviceIdKey = "device_id";
  // 1: reopen a vanished port when it comes back, then send everything.
  static constexpr const char* kAutoReconnectKey = "auto_reconnect";
  static constexpr const char* kWindowSection = "window";
  // 1: the MIDI monitor panel is shown.
  static constexpr const char* kMonitorKey = "monitor";

  GsDeviceId moduleDeviceId;
  bool autoReconnect = true;
  bool monitorShown = true;

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
