#pragma once
#include <string>

#include "settings/IniFile.h"

namespace gsod {

// Where the window was and how big, as the settings file keeps it: the
// frame's top-left corner and the client area's size.
struct WindowGeometry {
  // The defaults are the first run's place and size.
  int height = 700;
  int width = 820;
  int top = 159;
  int left = 193;
};

// What the settings file remembers between runs, read from and written to
// an IniFile under the key names the file has always had. Lookups ignore
// ASCII case, so each key is named once, in the case it is written.
class EditorSettings {
 public:
  static constexpr const char* kWindowSection = "window";
  static constexpr const char* kHeightKey = "Height";
  static constexpr const char* kWidthKey = "Width";
  static constexpr const char* kTopKey = "Top";
  static constexpr const char* kLeftKey = "Left";
  static constexpr const char* kDeviceSection = "dev";
  // The open device's ID, though start-up reads it back as a list position.
  static constexpr const char* kDeviceIdKey = "dev_num";
  // "gakki" (instrument): the open device's name.
  static constexpr const char* kDeviceNameKey = "gakki";
  static constexpr const char* kToneMapKey = "map";
  static constexpr const char* kUiSection = "ui";
  // The window's language, "ja" or "en"; absent, the system's decides.
  static constexpr const char* kLanguageKey = "lang";

  // A first run names no device.
  static constexpr const char* kNoDeviceName = "none";
  static constexpr int kDefaultToneMap = 4;
  static constexpr int kMaxToneMap = 4;

  WindowGeometry window;
  int deviceId = 0;
  std::string deviceName = kNoDeviceName;
  int toneMap = kDefaultToneMap;
  // As the file has it ("--lang" puts it there too); empty when it has
  // none, and then written only to empty a key the file has, so a file
  // without it stays as it was.
  std::string language;

  void load(const IniFile& ini);
  // Writes every key in the file's order; other sections and keys stay.
  void save(IniFile& ini) const;
};

}  // namespace gsod
