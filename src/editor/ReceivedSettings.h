#pragma once
#include <bitset>

#include "effect/PartSet.h"
#include "gs/GsMessages.h"

namespace gsod {

// What a message arriving at the input set on the module: the effect type
// (with each parameter it loads), settings by offset in the effect block,
// and assigns by part.
struct ReceivedSettings {
  bool type = false;
  std::bitset<GsMessages::kEffectBlockSize> offsets;
  PartSet parts;

  bool any() const { return type || offsets.any() || !parts.empty(); }
};

}  // namespace gsod
