#pragma once
#include <cstdint>
#include <span>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"

namespace gsod {

// The effect a module holds while it plays a song, message by message: a
// GS reset gives EffectSound::afterGsReset, a type message
// EffectSound::afterType (common settings and parts stay), a parameter or
// an assign its one value. A type the catalog does not describe, or a
// value out of a setting's range, is ignored, as this program could not
// show it. Until a reset or a type message comes, the type the module
// holds is not known.
class EffectState {
 public:
  explicit EffectState(const EffectCatalog& catalog = EffectCatalog::builtIn());

  // One whole message, F0 .. F7; anything but an effect data set changes nothing.
  void apply(std::span<const std::uint8_t> message);
  // Taken as held, as after messages that set it whole.
  void hold(const EffectSound& sound);

  const EffectSound& sound() const { return sound_; }
  bool typeKnown() const { return typeKnown_; }
  const EffectCatalog& catalog() const { return catalog_; }

 private:
  const EffectCatalog& catalog_;
  EffectSound sound_;
  bool typeKnown_ = false;
};

}  // namespace gsod
