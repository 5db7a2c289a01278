// Feeds arbitrary bytes to the MIDI file reader.
#include <cstdint>

#include "PatchFuzzChecks.h"
#include "patch/SmfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const gsod::PatchReadResult r = gsod::readSmf(bytes);
  gsod::fuzz::checkReadResult(r);
  if (gsod::detectPatchFormat(bytes) == gsod::PatchFormat::Smf) gsod::fuzz::checkSameAnswer(r, gsod::readPatch(bytes));
  return 0;
}
