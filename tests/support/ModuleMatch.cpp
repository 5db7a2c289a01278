#include "support/ModuleMatch.h"

#include <sstream>

#include "support/OdOffsets.h"

namespace gsod::test {

std::string moduleDiffersFromWindow(const GsModuleState& module, const Editor& editor) {
  std::ostringstream problems;
  const EffectSound& sound = editor.sound();
  for (std::uint8_t offset : od::kRows) {
    const int held = module.effectParams[offset];
    if (held != sound.value(offset))
      problems << "40 03 " << std::hex << int{offset} << std::dec << " is " << held << ", window "
               << sound.value(offset) << "; ";
  }
  for (std::uint8_t block = 0; block < GsPart::kCount; ++block)
    if (module.assigns[block] != (sound.assigned(GsPart::fromBlock(block)) ? 1 : 0))
      problems << "part " << GsPart::fromBlock(block).number() << "'s assign differs; ";
  const ToneSelection& tone = editor.tone();
  if (module.program != tone.program || module.bank != tone.bank || module.pan != tone.pan)
    problems << "tone differs; ";
  if (module.toneMap != GsModuleState::kUnknown && module.toneMap != tone.toneMap)
    problems << "tone map differs; ";
  return problems.str();
}

}  // namespace gsod::test
