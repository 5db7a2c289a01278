#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "effect/Readout.h"

namespace gsod {

// One setting of the effect block: where it lives (40 03 `offset`), its
// caption, range and value after a type message, how its value reads and
// which EFX control source (0 for none) moves it.
struct EffectSetting {
  std::uint8_t offset = 0;
  std::string caption;
  int min = 0;
  int max = 0;
  int initial = 0;
  Readout readout;
  int control = 0;
  // No source settles `initial`, so the module's own value is unknown after
  // a type message: the value is sent after the type.
  bool unsettled = false;

  int clamp(int value) const { return std::clamp(value, min, max); }
  std::string valueText(int value) const { return readout.text(value); }
};

}  // namespace gsod
