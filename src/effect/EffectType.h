#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "effect/CurveFilter.h"
#include "effect/EffectFlow.h"
#include "effect/EffectSetting.h"

namespace gsod {

// The rows of one group box, as offsets into the effect block. A block's
// box is titled by the block's name, any other by the group's; the window
// translates both, but for a group named after its type.
struct EffectGroup {
  std::string name;
  std::vector<std::uint8_t> offsets;
  bool isBlock = false;
};

// One insertion-effect type: its code (MSB * 256 + LSB, as 40 03 00 and
// 40 03 01 take it), its name, the parameters it uses and how the window
// groups them with the common settings it shows, and its signal flow.
struct EffectType {
  std::uint16_t code = 0;
  std::string name;
  std::vector<EffectSetting> params;
  std::vector<EffectGroup> groups;
  // The filters of its frequency response, in the order they are named.
  std::vector<CurveFilter> curves;
  EffectFlow flow;
};

}  // namespace gsod
