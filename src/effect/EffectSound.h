#pragma once
#include <array>
#include <cstddef>

#include "effect/EffectParameters.h"

namespace gsod {

// The sixteen effect parameters, in slider order (the order of
// kEffectSliders, not address order).
enum class EffectParam : std::size_t {
  Od1Select, Od1Drive, Od1Amp, Od1AmpSwitch, Od1Pan, Od1Level,
  Od2Select, Od2Drive, Od2Amp, Od2AmpSwitch, Od2Pan, Od2Level,
  Level, ToReverb, ToChorus, ToDelay,
};
inline constexpr std::size_t kEffectParamCount = kEffectSliders.size();

constexpr const EffectSlider& sliderOf(EffectParam p) {
  return kEffectSliders[static_cast<std::size_t>(p)];
}

// The effect as the module should hold it: the sixteen parameter values
// and whether part 1 goes through the effect.
struct EffectSound {
  std::array<int, kEffectParamCount> values{};
  bool assigned = false;

  // What the module holds right after it receives the effect type: the
  // sliders' start positions, part 1 not assigned.
  static constexpr EffectSound initial() {
    EffectSound s;
    for (std::size_t i = 0; i < kEffectParamCount; ++i) s.values[i] = kEffectSliders[i].initial;
    return s;
  }
  constexpr int value(EffectParam p) const { return values[static_cast<std::size_t>(p)]; }
  constexpr int& value(EffectParam p) { return values[static_cast<std::size_t>(p)]; }
  bool operator==(const EffectSound&) const = default;
};

}  // namespace gsod
