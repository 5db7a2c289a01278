#pragma once
#include <cstdint>

#include "effect/EffectSound.h"
#include "patch/PatchMessages.h"

namespace gsod {

// A Standard MIDI File for a DAW: format 0, one track, the patch messages
// as exclusive events 40 ms apart. 500 ticks per quarter note at 120 BPM
// (500000 us per quarter) make one tick exactly one millisecond.
inline constexpr std::uint16_t kSmfTicksPerQuarter = 500;
inline constexpr std::uint32_t kSmfMicrosecondsPerQuarter = 500000;
inline constexpr std::uint32_t kSmfMessageGapTicks = 40;

MidiBytes smfBytes(const EffectSound& sound, GsDeviceId device = GsDeviceId{},
                   const EffectCatalog& catalog = EffectCatalog::builtIn());

}  // namespace gsod
