// Feeds arbitrary text to the Muse text reader; what it reads must also
// survive the program's own Muse export.
#include <cstdint>
#include <string_view>

#include "PatchFuzzChecks.h"
#include "export/MuseText.h"
#include "patch/MuseTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gsod::PatchReadResult r = gsod::readMuseText(text);
  gsod::fuzz::checkReadResult(r);
  const std::span<const std::uint8_t> bytes(data, size);
  if (gsod::detectPatchFormat(bytes) == gsod::PatchFormat::Text) gsod::fuzz::checkSameAnswer(r, gsod::readPatch(bytes));
  if (r.ok()) {
    const gsod::EffectSound sound = r.content().mergedOnto(gsod::EffectSound::initial());
    const gsod::PatchReadResult back = gsod::readMuseText(gsod::buildMuseText(sound, gsod::GsDeviceId{}));
    PATCH_CHECK(back.ok());
    const gsod::EffectCatalog& catalog = gsod::EffectCatalog::builtIn();
    // The export holds the window's rows of the type.
    for (std::uint8_t offset : catalog.shownOffsets(*catalog.find(sound.type())))
      PATCH_CHECK(back.content().sound.value(offset) == sound.value(offset));
  }
  return 0;
}
