#include "effect/EffectSound.h"

namespace gsod {

EffectSound EffectSound::initial(const EffectType& type, const EffectCatalog& catalog) {
  EffectSound s;
  s.type_ = type.code;
  for (std::uint8_t offset : catalog.offsets(type))
    s.block_[offset] = static_cast<std::uint8_t>(catalog.param(type, offset)->initial);
  return s;
}

}  // namespace gsod
