#pragma once
#include "effect/EffectSound.h"
#include "midi/MidiPort.h"

namespace gsod {

// Turns effect changes into messages on the port's queue, paced by the
// port's profile. Parameters go out as mergeable blocks, as a drag sends
// them: a block still waiting takes the newer value.
class SoundSender {
 public:
  // After the effect type: whether the assign goes out when it is off too.
  // At start-up the module's assign is known to be off; elsewhere it is not.
  enum class AssignAfterType { WhenOn, Always };

  explicit SoundSender(MidiPort& port) : port_(port) {}

  void sendParameter(EffectParam param, int value);
  void sendAssign(bool on);
  // Only what differs between the two sounds, parameters in address order.
  void sendDifferences(const EffectSound& from, const EffectSound& to);
  // The effect type, which loads the type's defaults (the initial sound),
  // then every parameter that differs from them, then the assign.
  void sendWithType(const EffectSound& sound, AssignAfterType assign);
  // The parameters that differ from what the effect type loads.
  void sendChangedFromInitial(const EffectSound& sound);
  // The effect type, all sixteen parameters and the assign.
  void sendEverything(const EffectSound& sound);

 private:
  void sendType();

  MidiPort& port_;
};

}  // namespace gsod
