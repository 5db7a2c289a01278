// Feeds arbitrary bytes to the .syx reader.
#include <cstdint>

#include "PatchFuzzChecks.h"
#include "patch/SyxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const gsod::PatchReadResult r = gsod::readSyx(bytes);
  gsod::fuzz::checkReadResult(r);
  if (gsod::detectPatchFormat(bytes) == gsod::PatchFormat::Syx) gsod::fuzz::checkSameAnswer(r, gsod::readPatch(bytes));
  return 0;
}
