// What must hold for any answer of a patch reader, shared by the three
// reader targets.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "effect/EffectCatalog.h"
#include "patch/PatchFormat.h"
#include "patch/PatchMessages.h"
#include "patch/SmfWriter.h"

namespace gsod::fuzz {

#define PATCH_CHECK(cond)                                                         \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "invariant failed at line %d: %s\n", __LINE__, #cond); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

inline void checkReadResult(const PatchReadResult& r) {
  if (!r.ok()) {
    PATCH_CHECK(!r.error().problem.empty());
    return;
  }
  const PatchContent& c = r.content();
  PATCH_CHECK(c.hasEffectData());
  PATCH_CHECK(c.ignoredMessages >= 0);
  // Every setting of the type within its range; nothing written elsewhere.
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const EffectType* type = catalog.find(c.sound.type());
  PATCH_CHECK(type != nullptr);
  for (std::uint8_t offset = 0; offset < GsMessages::kEffectBlockSize; ++offset) {
    const EffectSetting* setting = catalog.param(*type, offset);
    const int value = c.sound.value(offset);
    PATCH_CHECK(setting ? value >= setting->min && value <= setting->max : value == 0);
  }

  // Whatever was read, written out in any format, reads back the same.
  const EffectSound sound = c.mergedOnto(EffectSound::initial());
  const std::string hex = hexText(sound);
  for (const MidiBytes& bytes : {syxBytes(sound), smfBytes(sound), MidiBytes(hex.begin(), hex.end())}) {
    const PatchReadResult back = readPatch(bytes);
    PATCH_CHECK(back.ok());
    PATCH_CHECK(back.content().sound == sound);
    PATCH_CHECK(back.content().typePresent && back.content().assignPresent.has(GsPart(1)));
    PATCH_CHECK(back.content().ignoredMessages == 0);
  }
}

// The format-detecting entry gives the same answer as the reader itself.
inline void checkSameAnswer(const PatchReadResult& direct, const PatchReadResult& detected) {
  PATCH_CHECK(direct.ok() == detected.ok());
  if (direct.ok()) {
    PATCH_CHECK(direct.content().sound == detected.content().sound);
    PATCH_CHECK(direct.content().ignoredMessages == detected.content().ignoredMessages);
  } else {
    PATCH_CHECK(direct.error().message() == detected.error().message());
  }
}

}  // namespace gsod::fuzz
