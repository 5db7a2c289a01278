#pragma once
#include <vector>

#include "midi/ControllerBinding.h"
#include "settings/IniFile.h"

namespace gsod {

// The controllers taught to sliders (MIDI learn), in the settings file's
// [learn] section, one slider a line:
//
//   [learn]
//   1103.16=ch1 cc74
//
// The key is the slider: the effect type's MSB and LSB as four hex digits
// ("1103" is OD1/OD2), a dot, and the setting's offset in the effect block
// as two hex digits (16: 40 03 16, Level). The value is the controller:
// the MIDI channel 1..16 and the controller number 0..119, in decimal.
// Case and blanks between the parts do not matter ("1103 . 1a", "CH 1 CC 74").
//
// Loading skips lines that do not read so and keeps the rest in file
// order (ControllerLearn::setBindings lets a later line win over an
// earlier one for the same slider or controller). Saving writes exactly the
// bindings given: every other line that reads as a binding goes, and a
// line that does not is left as it was, like any unknown key. A file
// without the section gets none while there is nothing to write.
class LearnSettings {
 public:
  static constexpr const char* kSection = "learn";

  // In file order.
  std::vector<ControllerBinding> bindings;

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
