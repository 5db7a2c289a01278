#include "patch/SyxReader.h"

#include <string>

#include "patch/EffectDataCollector.h"
#include "patch/MidiBytesText.h"

namespace gsod {

namespace {

std::string atOffset(std::size_t offset) { return "byte offset " + std::to_string(offset); }

}  // namespace

PatchReadResult readSyx(std::span<const std::uint8_t> bytes) {
  EffectDataCollector collector;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes[pos] != kSysExStart)
      return PatchError{"Unexpected byte " + hexByte(bytes[pos]) + " where an exclusive message (F0) should start",
                        atOffset(pos)};
    std::size_t end = pos + 1;
    while (end < bytes.size() && bytes[end] < kStatusBit) ++end;
    if (end == bytes.size())
      return PatchError{"Truncated exclusive message: the file ends before its F7", atOffset(pos)};
    if (bytes[end] != kSysExEnd)
      return PatchError{"Status byte " + hexByte(bytes[end]) + " inside an exclusive message", atOffset(end)};
    if (auto problem = collector.take(bytes.subspan(pos, end + 1 - pos)))
      return PatchError{*problem, atOffset(pos)};
    pos = end + 1;
  }
  if (!collector.content().hasEffectData()) return PatchError{"No effect data in the file", ""};
  return collector.content();
}

}  // namespace gsod
