#pragma once
#include "editor/EditTarget.h"
#include "editor/SoundSender.h"

namespace gsod {

// The effect the window shows and the module should hold, and the sound
// kept in the other A/B slot. Every change is sent as it is made.
class SoundModel : public EditTarget {
 public:
  explicit SoundModel(MidiPort& port) : sender_(port) {}

  const EffectSound& sound() const { return sound_; }
  const EffectSound& otherSlot() const { return otherSlot_; }
  bool slotBActive() const { return slotBActive_; }
  SoundSender& sender() { return sender_; }

  // Takes a remembered state without sending anything.
  void restore(const EffectSound& sound, const EffectSound& otherSlot, bool slotBActive);

  void putParameter(EffectParam param, int value) override;
  void putAssign(bool on) override;
  void putSound(const EffectSound& sound, bool withType) override;
  void swapSlots() override;

 private:
  SoundSender sender_;
  EffectSound sound_ = EffectSound::initial();
  EffectSound otherSlot_ = EffectSound::initial();
  bool slotBActive_ = false;
};

}  // namespace gsod
