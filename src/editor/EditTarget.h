#pragma once
#include <cstdint>

#include "effect/EffectSound.h"
#include "gs/GsPart.h"

namespace gsod {

// What the edit commands change: the effect the window shows and the
// module should hold. Each call sends what it changes, so undo and redo
// reach the module the same way a slider does.
class EditTarget {
 public:
  virtual ~EditTarget() = default;
  // One setting of the effect block, at 40 03 `offset`.
  virtual void putParameter(std::uint8_t offset, int value) = 0;
  virtual void putAssign(GsPart part, bool on) = 0;
  // Only what differs from the sound before goes out (the effect type
  // first when it changes).
  virtual void putSound(const EffectSound& sound) = 0;
  // The module holds `sound` already (it told us): the window takes it and
  // nothing is sent.
  virtual void takeSound(const EffectSound& sound) = 0;
  // Exchanges the sound with the one kept in the other A/B slot; a slot
  // never used takes the shown sound first.
  virtual void swapSlots() = 0;
  // Replaces the sound kept in the other slot; nothing is sent.
  virtual void putOtherSlot(const EffectSound& sound) = 0;
  // The other slot back to never used, following the shown sound.
  virtual void emptyOtherSlot() = 0;
};

}  // namespace gsod
