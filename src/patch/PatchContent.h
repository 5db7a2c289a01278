#pragma once
#include <array>

#include "effect/EffectSound.h"
#include "gs/GsMessages.h"

namespace gsod {

// What a patch file sets, read in file order as a module fresh from a GS
// reset would take it. An effect-type message loads the type's parameters
// (the common settings stay), so after one `sound` is complete, the common
// settings the file does not write at their defaults, as this program's
// files leave them out; without one only the `present` settings come from
// the file. Assigns count per part.
struct PatchContent {
  EffectSound sound = EffectSound::initial();
  // Offsets written after the last type message, and common settings
  // written anywhere.
  std::array<bool, GsMessages::kEffectBlockSize> present{};
  bool typePresent = false;
  PartSet assignPresent;
  int ignoredMessages = 0;  // well-formed exclusive messages that set nothing here

  bool hasEffectData() const {
    if (typePresent || !assignPresent.empty()) return true;
    for (bool p : present)
      if (p) return true;
    return false;
  }

  // The sound after applying this content to `current`: everything from the
  // file when it selects the type, otherwise only what the file wrote.
  EffectSound mergedOnto(const EffectSound& current) const {
    EffectSound out = typePresent ? sound : current;
    out.parts() = current.parts();
    for (std::size_t offset = 0; offset < present.size(); ++offset)
      if (present[offset]) out.setValue(static_cast<std::uint8_t>(offset), sound.value(static_cast<std::uint8_t>(offset)));
    for (GsPart part : assignPresent.parts()) out.setAssigned(part, sound.assigned(part));
    return out;
  }
};

}  // namespace gsod
