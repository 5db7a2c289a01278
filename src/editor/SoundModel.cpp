#include "editor/SoundModel.h"

#include <utility>

namespace gsod {

void SoundModel::restore(const EffectSound& sound, const EffectSound& otherSlot,
                         bool slotBActive) {
  sound_ = sound;
  otherSlot_ = otherSlot;
  slotBActive_ = slotBActive;
}

void SoundModel::putParameter(EffectParam param, int value) {
  sound_.value(param) = value;
  sender_.sendParameter(param, value);
}

void SoundModel::putAssign(bool on) {
  sound_.assigned = on;
  sender_.sendAssign(on);
}

void SoundModel::putSound(const EffectSound& sound, bool withType) {
  if (withType) sender_.sendWithType(sound, SoundSender::AssignAfterType::Always);
  else sender_.sendDifferences(sound_, sound);
  sound_ = sound;
}

void SoundModel::swapSlots() {
  sender_.sendDifferences(sound_, otherSlot_);
  std::swap(sound_, otherSlot_);
  slotBActive_ = !slotBActive_;
}

}  // namespace gsod
