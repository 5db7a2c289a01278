#pragma once
#include <string>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsDeviceId.h"

namespace gsod {

// The effect as Muse MML *DATA lines (CR LF line ends): the type, then
// the window's rows in the window's order, a blank line, and one comment
// line per part block with the exclusive that would put that part through
// the effect, for the user to copy where wanted.
std::string buildMuseText(const EffectSound& sound, GsDeviceId device,
                          const EffectCatalog& catalog = EffectCatalog::builtIn());

}  // namespace gsod
