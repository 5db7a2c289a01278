#include "midi/GsMessages.h"

namespace gsod {

GsMessage gsFixedMessage(GsFixed which) {
  using namespace GsMessageTable;
  switch (which) {
    case GsFixed::GsReset: return {GsResetMessage.data(), GsResetMessage.size()};
    case GsFixed::EfxAssignOn: return {EfxAssignOnMessage.data(), EfxAssignOnMessage.size()};
    case GsFixed::EfxAssignOff: return {EfxAssignOffMessage.data(), EfxAssignOffMessage.size()};
    case GsFixed::EfxType: return {EfxTypeMessage.data(), EfxTypeMessage.size()};
  }
  return {GsResetMessage.data(), GsResetMessage.size()};
}

std::uint8_t rolandChecksum(std::span<const std::uint8_t> addressAndData) {
  std::uint32_t sum = 0;
  for (std::uint8_t b : addressAndData) sum += b;
  const std::uint32_t r = sum % 128;
  return static_cast<std::uint8_t>(r == 0 ? 0 : 128 - r);
}

std::array<std::uint8_t, 11> buildDt1(std::uint8_t addrHigh, std::uint8_t addrMid,
                                      std::uint8_t addrLow, std::uint8_t data) {
  const std::array<std::uint8_t, 4> body{addrHigh, addrMid, addrLow, data};
  return {0xF0, 0x41, 0x10, 0x42, 0x12, addrHigh, addrMid, addrLow, data,
          rolandChecksum(body), 0xF7};
}

}  // namespace gsod
