#pragma once
#include <cstdint>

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
  // The effect type, which loads the type's defaults, then every setting
  // that differs from them, then the assigns that differ from moduleParts.
  void sendWithType(const EffectSound& sound, const PartSet& moduleParts);
  // The settings that differ from what the effect type loads, and those
  // whose loaded value is unsettled.
  void sendChangedFromInitial(const EffectSound& sound);
  // The effect type, every setting of the type (the controller settings
  // only where they differ from the defaults, as a file holds them), part
  // 1's assign and the other assigned parts.
  void sendEverything(const EffectSound& sound);
  // Assigns that differ from what the module holds (`moduleParts`); part 1's
  // is sent either way when part1Always, the way it always has been.
  void sendAssigns(const EffectSound& sound, const PartSet& moduleParts, bool part1Always);
  void sendType(std::uint16_t type);

 private:
  // Settings only, in address order.
  void sendSettingDifferences(const EffectSound& from, const EffectSound& to);

  MidiPort& port_;
  const EffectCatalog& catalog_;
  GsDeviceId deviceId_;
};

}  // namespace gsod
