#include "patch/SyxReader.h"

#include <string>

#include "patch/EffectDataCollector.h"
#include "patch/MidiBytesText.h"
#include "text/Translated.h"

namespace gsod {

namespace {

std::string atOffset(std::size_t offset) {
  return withArgs(translated("SyxReader", "byte offset %1"), {std::to_string(offset)});
}

}  // namespace

PatchReadResult readSyx(std::span<const std::uint8_t> bytes) {
  EffectDataCollector collector;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes[pos] != kSysExStart)
      return PatchError{withArgs(translated("SyxReader", "Unexpected byte %1 where an exclusive message (F0) should start"),
                                 {hexByte(bytes[pos])}),
                        atOffset(pos)};
    std::size_t end = pos + 1;
    while (end < bytes.size() && bytes[end] < kStatusBit) ++end;
    if (end == bytes.size())
      return PatchError{translated("SyxReader", "Truncated exclusive message: the file ends before its F7"), atOffset(pos)};
    if (bytes[end] != kSysExEnd)
      return PatchError{withArgs(translated("SyxReader", "Status byte %1 inside an exclusive message"), {hexByte(bytes[end])}),
                        atOffset(end)};
    if (auto problem = collector.take(bytes.subspan(pos, end + 1 - pos)))
      return PatchError{*problem, atOffset(pos)};
    pos = end + 1;
  }
  if (!collector.content().hasEffectData()) return PatchError{translated("SyxReader", "No effect data in the file"), ""};
  return collector.content();
}

}  // namespace gsod
