#include "midi/ShortMessage.h"

namespace gsod {

namespace {
constexpr std::size_t kMaxShortBytes = 3;
constexpr int kBitsPerByte = 8;

int messageLength(std::uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xC0) return 3;   // note off/on, poly pressure, control change
  if (status < 0xE0) return 2;   // program change, channel pressure
  if (status < 0xF0) return 3;   // pitch bend
  switch (status) {
    case 0xF1: case 0xF3: return 2;
    case 0xF2: return 3;
    case 0xF0: case 0xF7: case 0xF4: case 0xF5: return 0;  // not short messages
    default: return 1;           // tune request, real-time
  }
}
}  // namespace

std::vector<std::uint8_t> unpackShortMessage(std::uint32_t packed) {
  const auto status = static_cast<std::uint8_t>(packed & 0xFF);
  const int len = messageLength(status);
  if (len == 0) return {};
  std::vector<std::uint8_t> bytes{status};
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<std::uint8_t>((packed >> (kBitsPerByte * i)) & 0xFF);
    if (b >= 0x80) return {};
    bytes.push_back(b);
  }
  return bytes;
}

std::uint32_t packShortMessage(std::span<const std::uint8_t> message) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < message.size() && i < kMaxShortBytes; ++i)
    packed |= std::uint32_t{message[i]} << (kBitsPerByte * i);
  return packed;
}

}  // namespace gsod
