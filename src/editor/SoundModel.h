#pragma once
#include "editor/EditTarget.h"
#include "editor/SoundSender.h"

namespace gsod {

// The effect the window shows and the module should hold, and the sound
// kept in the other A/B slot. Every change is sent as it is made.
class SoundModel : public EditTarget {
 public:
  SoundModel(MidiPort& port, const EffectCatalog& catalog)
      : sender_(port, catalog),
        sound_(EffectSound::initial(catalog.defaultType(), catalog)),
        otherSlot_(sound_) {}

  const EffectSound& sound() const { return sound_; }
  const EffectSound& otherSlot() const { return otherSlot_; }
  bool slotBActive() const { return slotBActive_; }
  SoundSender& sender() { return sender_; }
  const SoundSender& sender() const { return sender_; }
  const EffectCatalog& catalog() const { return sender_.catalog(); }

  // Takes a remembered state without sending anything.
  void restore(const EffectSound& sound, const EffectSound& otherSlot, bool slotBActive);

  void putParameter(std::uint8_t offset, int value) override;
  void putAssign(GsPart part, bool on) override;
  void putSound(const EffectSound& sound) override;
  void takeSound(const EffectSound& sound) override { sound_ = sound; }
  void swapSlots() override;
  void putOtherSlot(const EffectSound& sound) override { otherSlot_ = sound; }

 private:
  SoundSender sender_;
  EffectSound sound_;
  EffectSound otherSlot_;
  bool slotBActive_ = false;
};

}  // namespace gsod
