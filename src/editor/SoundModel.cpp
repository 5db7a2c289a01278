#include "editor/SoundModel.h"

#include <utility>

namespace gsod {

void SoundModel::restore(const EffectSound& sound, const EffectSound& otherSlot,
                         bool slotBActive) {
  sound_ = sound;
  otherSlot_ = otherSlot;
  slotBActive_ = slotBActive;
  changed();
}

void SoundModel::putParameter(EffectParam param, int value) {
  sound_.value(param) = value;
  sender_.sendParameter(param, value);
  changed();
}

void SoundModel::putAssign(bool on) {
  sound_.assigned = on;
  sender_.sendAssign(on);
  changed();
}

void SoundModel::putSound(const EffectSound& sound, bool withType) {
  if (withType) sender_.sendWithType(sound, SoundSender::AssignAfterType::Always);
  else sender_.sendDifferences(sound_, sound);
  sound_ = sound;
  changed();
}

void SoundModel::swapSlots() {
  sender_.sendDifferences(sound_, otherSlot_);
  std::swap(sound_, otherSlot_);
  slotBActive_ = !slotBActive_;
  changed();
}

}  // namespace gsod
