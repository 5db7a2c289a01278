#pragma once
#include <string>

#include "effect/EffectSound.h"

namespace gsod {

// The value shown beside a slider: Sel, Amp and the amp switches in words,
// the pans as L64 .. 0 .. R63 (64 is the centre), anything else the number.
std::string effectValueText(EffectParam param, int value);

// A 0..127 pan value, for the effect pans and "Source Pan" alike.
std::string panText(int value);

}  // namespace gsod
