#include "patch/PatchFormat.h"

#include <string_view>

#include "patch/MidiBytesText.h"
#include "patch/MuseTextReader.h"
#include "patch/SmfReader.h"
#include "patch/SyxReader.h"

namespace gsod {

namespace {

constexpr std::string_view kSmfHeaderId = "MThd";

}  // namespace

PatchFormat detectPatchFormat(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with(kSmfHeaderId)) return PatchFormat::Smf;
  if (!bytes.empty() && bytes.front() == kSysExStart) return PatchFormat::Syx;
  return PatchFormat::Text;
}

PatchReadResult readPatch(std::span<const std::uint8_t> bytes) {
  switch (detectPatchFormat(bytes)) {
    case PatchFormat::Smf: return readSmf(bytes);
    case PatchFormat::Syx: return readSyx(bytes);
    case PatchFormat::Text: break;
  }
  return readMuseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gsod
