#pragma once
#include <optional>
#include <string_view>

#include "effect/EffectSetting.h"

namespace gsod {

// The raw value a typed text means for a setting, read in the setting's
// own terms: any reading it shows ("L20", "Distortion", "+6dB", "2.4ms",
// any case, blanks ignored), a unique start of a word reading ("dist"),
// or a number ("6", "-12", "2.5"), taken as the reading with that number
// or, between the first and last numbered readings, the nearest one.
// Nothing when the text means no value in the setting's range.
std::optional<int> typedValue(const EffectSetting& setting, std::string_view text);

}  // namespace gsod
