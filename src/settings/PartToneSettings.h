#pragma once
#include <array>

#include "tone/ToneSelection.h"
#include "gs/GsPart.h"
#include "settings/IniFile.h"

namespace gsod {

// Each part's program, bank and pan between runs, in the settings file's
// [tone] section: "parts=1:0:64,31:0:64,..." with one program:bank:pan
// per part 1..16. The key is all or nothing: a garbled one gives the start
// values, and it is written only once a part differs from them (or the
// file had it), so a file of defaults keeps its bytes. The tone map is
// the device's, kept with it. "selected=3": the part the window had
// chosen, kept the same way (out of 1..16, part 1).
class PartToneSettings {
 public:
  static constexpr const char* kSection = "tone";
  static constexpr const char* kPartsKey = "parts";
  static constexpr const char* kSelectedKey = "selected";

  // Program, bank and pan of each part; the tone map is left at its default.
  std::array<ToneSelection, GsPart::kCount> tones{};
  GsPart selectedPart;

  void load(const IniFile& ini);
  void save(IniFile& ini) const;
};

}  // namespace gsod
