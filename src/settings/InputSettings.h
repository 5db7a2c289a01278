#pragma once
#include <string>

#include "midi/ThruMode.h"
#include "settings/IniFile.h"

namespace gsod {

// What the settings file keeps of the MIDI input: the source listened to,
// by name, and what is done with what arrives. A key is written only when
// it differs from its default or the file has it already.
class InputSettings {
 public:
  static constexpr const char* kDeviceSection = "dev";
  // The source's name as the input list shows it; "none" listens to nothing.
  static constexpr const char* kInputKey = "input";
  // 1: effect messages arriving at the input change the window.
  static constexpr const char* kFollowInputKey = "follow_input";
  // What reaches the output of what arrives: "part", "as_is" or "off".
  static constexpr const char* kThruKey = "thru";
  static constexpr const char* kNoInputName = "none";

  // "" listens to nothing.
  std::string inputName;
  bool followInput = true;
  ThruMode thru = ThruMode::Part;

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
