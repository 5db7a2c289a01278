#include "effect/EffectSound.h"

namespace gsod {

EffectSound EffectSound::initial(const EffectType& type, const EffectCatalog& catalog) {
  EffectSound s;
  s.type_ = type.code;
  for (std::uint8_t offset : catalog.offsets(type))
    s.block_[offset] = static_cast<std::uint8_t>(catalog.param(type, offset)->initial);
  return s;
}

EffectSound EffectSound::afterType(const EffectSound& held, const EffectType& type,
                                   const EffectCatalog& catalog) {
  EffectSound s = initial(type, catalog);
  for (const EffectSetting& common : catalog.common()) s.block_[common.offset] = held.block_[common.offset];
  s.parts_ = held.parts_;
  return s;
}

EffectSound EffectSound::afterGsReset(const EffectCatalog& catalog) {
  const EffectType* type = catalog.find(GsMessages::kResetEffectType);
  return initial(type ? *type : catalog.defaultType(), catalog);
}

}  // namespace gsod
