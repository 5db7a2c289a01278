#pragma once
#include <array>

#include "effect/EffectSound.h"

namespace gsod {

// What a patch file sets, read in file order as the module would take it.
// An effect-type message resets every parameter to its initial value (the
// module loads the type's defaults), so after one `sound` is complete;
// without one only the `present` parameters come from the file.
struct PatchContent {
  EffectSound sound = EffectSound::initial();
  std::array<bool, kEffectParamCount> present{};  // written after the last type message
  bool typePresent = false;
  bool assignPresent = false;
  int ignoredMessages = 0;  // well-formed exclusive messages that set nothing here

  bool hasEffectData() const {
    if (typePresent || assignPresent) return true;
    for (bool p : present)
      if (p) return true;
    return false;
  }

  // The sound after applying this content to `current`: everything from the
  // file when it selects the type, otherwise only what the file wrote.
  EffectSound mergedOnto(const EffectSound& current) const {
    EffectSound out = current;
    for (std::size_t i = 0; i < kEffectParamCount; ++i)
      if (typePresent || present[i]) out.values[i] = sound.values[i];
    if (assignPresent) out.assigned = sound.assigned;
    return out;
  }
};

}  // namespace gsod
