#include "support/ModuleMatch.h"

#include <sstream>

namespace gsod::test {

std::string moduleDiffersFromWindow(const GsModuleState& module, const Editor& editor) {
  std::ostringstream problems;
  const EffectSound& sound = editor.sound();
  for (std::size_t i = 0; i < kEffectParamCount; ++i) {
    const int held = module.effectParams[kEffectSliders[i].addressLow];
    if (held != sound.values[i])
      problems << kEffectSliders[i].caption << " is " << held << ", window " << sound.values[i]
               << "; ";
  }
  if (module.part1Assign != (sound.assigned ? 1 : 0)) problems << "assign differs; ";
  const ToneSelection& tone = editor.tone();
  if (module.program != tone.program || module.bank != tone.bank || module.pan != tone.pan)
    problems << "tone differs; ";
  if (module.toneMap != GsModuleState::kUnknown && module.toneMap != tone.toneMap)
    problems << "tone map differs; ";
  return problems.str();
}

}  // namespace gsod::test
