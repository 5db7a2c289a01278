#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsDeviceId.h"

namespace gsod {

using MidiBytes = std::vector<std::uint8_t>;

// One setting of the effect block as a file keeps it.
struct PatchSetting {
  std::uint8_t offset;
  int value;  // held to the setting's range
};

// What a file holds of the effect block, in address order: every setting
// of the type, the controller settings only where they differ from the
// defaults (so a sound without them writes the bytes it always has).
std::vector<PatchSetting> patchSettings(const EffectSound& sound,
                                        const EffectCatalog& catalog = EffectCatalog::builtIn());

// The messages that put the whole effect into the module, in saving order:
// the effect type, the settings above, part 1's assign (on or off), then
// an assign for every other part that has the effect. The same DT1
// messages the program sends, for `device`.
std::vector<MidiBytes> patchMessages(const EffectSound& sound, GsDeviceId device = GsDeviceId{},
                                     const EffectCatalog& catalog = EffectCatalog::builtIn());

// A .syx file: those messages back to back, nothing between them.
MidiBytes syxBytes(const EffectSound& sound, GsDeviceId device = GsDeviceId{},
                   const EffectCatalog& catalog = EffectCatalog::builtIn());

// "F0 41 10 42 12 40 03 04 30 09 F7": upper-case hex, single spaces.
std::string hexLine(std::span<const std::uint8_t> message);

// The messages as hex, one per line, each line ending in LF.
std::string hexText(const EffectSound& sound, GsDeviceId device = GsDeviceId{},
                    const EffectCatalog& catalog = EffectCatalog::builtIn());

}  // namespace gsod
