#pragma once
#include <cstdint>

#include "editor/ReceivedSettings.h"
#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsDeviceId.h"
#include "gs/GsPart.h"
#include "midi/MidiPort.h"

namespace gsod {

// Turns effect changes into GS messages on the port's queue, addressed to
// the module's device ID and paced by the port's profile. Parameters go
// out as mergeable blocks, as a drag sends them: a block still waiting
// takes the newer value.
class SoundSender {
 public:
  SoundSender(MidiPort& port, const EffectCatalog& catalog) : port_(port), catalog_(catalog) {}

  const EffectCatalog& catalog() const { return catalog_; }
  // The device every message queued from now on is addressed to.
  void setDeviceId(GsDeviceId id) { deviceId_ = id; }
  GsDeviceId deviceId() const { return deviceId_; }

  void sendGsReset(int waitAfterMs);
  void sendParameter(std::uint8_t offset, int value);
  void sendAssign(GsPart part, bool on);
  // Only what differs between the two sounds: settings in address order,
  // then assigns in part order.
  void sendDifferences(const EffectSound& from, const EffectSound& to);
  // The effect type, then every setting that differs from what it leaves
  // on a module holding `held`, then the assigns (see sendAssigns).
  void sendWithType(const EffectSound& held, const EffectSound& sound, bool part1Always);
  // The settings that differ from what the type message leaves on a
  // module holding `held` (EffectSound::afterType), and those whose loaded
  // value is unsettled.
  void sendChangedAfterType(const EffectSound& held, const EffectSound& sound);
  // The same for a module that had a GS reset before the type message.
  void sendChangedFromInitial(const EffectSound& sound);
  // The effect type, every setting of the type (the controller settings
  // only where they differ from the defaults, as a file holds them), part
  // 1's assign and the other assigned parts.
  void sendEverything(const EffectSound& sound);
  // Assigns that differ from what the module holds (`moduleParts`); part 1's
  // is sent either way when part1Always, the way it always has been.
  void sendAssigns(const EffectSound& sound, const PartSet& moduleParts, bool part1Always);
  void sendType(std::uint16_t type);
  // The module was told `told` from elsewhere, and now holds `sound` as
  // far as that goes: what of it a message of ours still waiting would
  // overwrite goes again after that message (or into it, where a waiting
  // block takes the newer value).
  void resendOverwritten(const EffectSound& sound, const ReceivedSettings& told);

 private:
  // Settings only, in address order.
  void sendSettingDifferences(const EffectSound& from, const EffectSound& to);

  MidiPort& port_;
  const EffectCatalog& catalog_;
  GsDeviceId deviceId_;
};

}  // namespace gsod
