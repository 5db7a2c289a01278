#include "editor/SoundModel.h"

#include <utility>

namespace gsod {

void SoundModel::restore(const EffectSound& sound, const std::optional<EffectSound>& otherSlot,
                         bool slotBActive) {
  sound_ = sound;
  otherSlot_ = otherSlot;
  slotBActive_ = slotBActive;
}

void SoundModel::putParameter(std::uint8_t offset, int value) {
  sound_.setValue(offset, value);
  sender_.sendParameter(offset, value);
}

void SoundModel::putAssign(GsPart part, bool on) {
  sound_.setAssigned(part, on);
  sender_.sendAssign(part, on);
}

void SoundModel::putSound(const EffectSound& sound) {
  sender_.sendDifferences(sound_, sound);
  sound_ = sound;
}

void SoundModel::swapSlots() {
  if (!otherSlot_) otherSlot_ = sound_;
  sender_.sendDifferences(sound_, *otherSlot_);
  std::swap(sound_, *otherSlot_);
  slotBActive_ = !slotBActive_;
}

}  // namespace gsod
