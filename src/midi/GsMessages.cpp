#include "midi/GsMessages.h"

#include <algorithm>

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

std::uint8_t deviceIdToByte(int deviceId) {
  const int id = std::clamp(deviceId, kMinDeviceId, kMaxDeviceId);
  return static_cast<std::uint8_t>(kDefaultDeviceByte + (id - kMinDeviceId));
}

int byteToDeviceId(std::uint8_t deviceByte) {
  const std::uint8_t byte = std::clamp(deviceByte, kDefaultDeviceByte, kMaxDeviceByte);
  return kMinDeviceId + (byte - kDefaultDeviceByte);
}

std::vector<std::uint8_t> withDeviceByte(std::span<const std::uint8_t> message,
                                         std::uint8_t deviceByte) {
  std::vector<std::uint8_t> bytes(message.begin(), message.end());
  if (bytes.size() > kDeviceByteOffset)
    bytes[kDeviceByteOffset] = std::clamp(deviceByte, kDefaultDeviceByte, kMaxDeviceByte);
  return bytes;
}

std::vector<std::uint8_t> gsFixedBytes(GsFixed which, std::uint8_t deviceByte) {
  const GsMessage stored = gsFixedMessage(which);
  return withDeviceByte({stored.bytes, stored.length}, deviceByte);
}

std::uint8_t rolandChecksum(std::span<const std::uint8_t> addressAndData) {
  std::uint32_t sum = 0;
  for (std::uint8_t b : addressAndData) sum += b;
  const std::uint32_t r = sum % 128;
  return static_cast<std::uint8_t>(r == 0 ? 0 : 128 - r);
}

std::array<std::uint8_t, 11> buildDt1(std::uint8_t addrHigh, std::uint8_t addrMid,
                                      std::uint8_t addrLow, std::uint8_t data,
                                      std::uint8_t deviceByte) {
  const std::array<std::uint8_t, 4> body{addrHigh, addrMid, addrLow, data};
  const std::uint8_t device = std::clamp(deviceByte, kDefaultDeviceByte, kMaxDeviceByte);
  return {0xF0, 0x41, device, 0x42, 0x12, addrHigh, addrMid, addrLow, data,
          rolandChecksum(body), 0xF7};
}

}  // namespace gsod
