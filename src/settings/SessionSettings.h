#pragma once
#include <optional>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "settings/IniFile.h"
#include "settings/PartToneSettings.h"

namespace gsod {

// The session between runs: in the settings file's own [effect] section
// the window's sound and the A/B slots, and in [tone] each part's tone. The section is all or nothing: a
// missing or garbled one gives the initial sound in both slots.
//
// Format 2 adds the type, the assigned parts and the controller settings
// to the keys of the first format, which had only the window's rows and
// part 1's assign; a section without `format` is read as the first.
class SessionSettings {
 public:
  static constexpr const char* kSection = "effect";
  static constexpr const char* kFormatKey = "format";
  static constexpr int kFormat = 2;
  // The window's rows of the type, in the window's order, comma-separated.
  static constexpr const char* kValuesKey = "values";
  // Part 1's assign, 0 or 1.
  static constexpr const char* kAssignKey = "assign";
  // "A" or "B": the slot the window shows.
  static constexpr const char* kActiveSlotKey = "active_slot";
  // The slot not shown: its rows, then part 1's assign (0 or 1).
  static constexpr const char* kOtherSlotKey = "other_slot";
  // "11 03": the type's MSB and LSB.
  static constexpr const char* kTypeKey = "type";
  // The assigned parts, "1 3 10"; "-" for none.
  static constexpr const char* kPartsKey = "parts";
  // The controller row's settings, comma-separated.
  static constexpr const char* kControlsKey = "controls";
  static constexpr const char* kOtherTypeKey = "other_type";
  static constexpr const char* kOtherPartsKey = "other_parts";
  static constexpr const char* kOtherControlsKey = "other_controls";
  // 0 while the slot not shown was never used (it follows the shown one);
  // a section without it counts that slot used when it holds anything
  // but the start sound.
  static constexpr const char* kOtherUsedKey = "other_used";

  explicit SessionSettings(const EffectCatalog& catalog = EffectCatalog::builtIn());

  EffectSound sound;
  EffectSound otherSlot;
  bool otherSlotUsed = false;
  bool slotBActive = false;
  PartToneSettings tones;

  void load(const IniFile& ini);
  // Writes the section after the others. A file without one keeps its
  // bytes as long as nothing differs from the initial state.
  void save(IniFile& ini) const;

  // The window's rows of the sound's type, comma-separated.
  std::string valuesText(const EffectSound& sound) const;
  // In-range values for the type's rows, optionally followed by part 1's
  // assign; the rest of the sound keeps `base`.
  std::optional<EffectSound> parseValues(const std::string& text, bool withAssign,
                                         const EffectSound& base) const;

 private:
  struct SlotKeys {
    const char* type;
    const char* parts;
    const char* controls;
  };
  // The format-2 keys of one slot onto a sound read from the first format's keys.
  std::optional<EffectSound> readSlot(const IniFile& ini, const SlotKeys& keys,
                                      const char* valuesKey, bool withAssign) const;
  void writeSlot(IniFile& ini, const SlotKeys& keys, const EffectSound& s) const;
  bool isInitial() const;

  const EffectCatalog* catalog_;
};

}  // namespace gsod
