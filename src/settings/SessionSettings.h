#pragma once
#include <optional>
#include <string>

#include "effect/EffectSound.h"
#include "settings/IniFile.h"

namespace gsod {

// The effect between runs, in the settings file's own [effect] section:
// the window's sound and the A/B slots. The section is all or nothing: a
// missing or garbled one gives the initial sound in both slots.
class SessionSettings {
 public:
  static constexpr const char* kSection = "effect";
  // The sixteen values in slider order, comma-separated.
  static constexpr const char* kValuesKey = "values";
  static constexpr const char* kAssignKey = "assign";
  // "A" or "B": the slot the window shows.
  static constexpr const char* kActiveSlotKey = "active_slot";
  // The slot not shown: its sixteen values, then its assign (0 or 1).
  static constexpr const char* kOtherSlotKey = "other_slot";

  EffectSound sound = EffectSound::initial();
  EffectSound otherSlot = EffectSound::initial();
  bool slotBActive = false;

  void load(const IniFile& ini);
  // Writes the section after the others. A file without one keeps its
  // bytes as long as nothing differs from the initial state.
  void save(IniFile& ini) const;

  static std::string valuesText(const EffectSound& sound);
  // Sixteen in-range values, optionally followed by the assign.
  static std::optional<EffectSound> parseValues(const std::string& text, bool withAssign);

 private:
  bool isInitial() const;
};

}  // namespace gsod
