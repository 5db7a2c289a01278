#pragma once
#include <optional>

#include "editor/EditTarget.h"
#include "editor/SoundSender.h"

namespace gsod {

// The effect the window shows and the module should hold, and the sound
// kept in the other A/B slot. Every change is sent as it is made. A slot
// never used holds no sound of its own: it is the shown one until the
// first switch or copy fills it, so that switch changes nothing.
class SoundModel : public EditTarget {
 public:
  SoundModel(MidiPort& port, const EffectCatalog& catalog)
      : sender_(port, catalog),
        sound_(EffectSound::initial(catalog.defaultType(), catalog)) {}

  const EffectSound& sound() const { return sound_; }
  // The shown sound while the other slot was never used.
  const EffectSound& otherSlot() const { return otherSlot_ ? *otherSlot_ : sound_; }
  bool otherSlotUsed() const { return otherSlot_.has_value(); }
  bool slotBActive() const { return slotBActive_; }
  SoundSender& sender() { return sender_; }
  const SoundSender& sender() const { return sender_; }
  const EffectCatalog& catalog() const { return sender_.catalog(); }

  // Takes a remembered state without sending anything; no other slot:
  // never used.
  void restore(const EffectSound& sound, const std::optional<EffectSound>& otherSlot, bool slotBActive);

  void putParameter(std::uint8_t offset, int value) override;
  void putAssign(GsPart part, bool on) override;
  void putSound(const EffectSound& sound) override;
  void takeSound(const EffectSound& sound) override { sound_ = sound; }
  void swapSlots() override;
  void putOtherSlot(const EffectSound& sound) override { otherSlot_ = sound; }
  void emptyOtherSlot() override { otherSlot_.reset(); }

 private:
  SoundSender sender_;
  EffectSound sound_;
  std::optional<EffectSound> otherSlot_;
  bool slotBActive_ = false;
};

}  // namespace gsod
