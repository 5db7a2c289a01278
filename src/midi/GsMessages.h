#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gsod {

// Roland GS DT1 (data set 1) messages: F0 41 10 42 12 addr[3] data[n] sum F7.
struct GsMessage {
  const std::uint8_t* bytes;
  std::uint32_t length;
};

namespace GsMessageTable {
inline constexpr std::array<std::uint8_t, 11> GsResetMessage{
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
inline constexpr std::array<std::uint8_t, 11> EfxAssignOnMessage{
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x01, 0x5C, 0xF7};
inline constexpr std::array<std::uint8_t, 11> EfxAssignOffMessage{
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x00, 0x5D, 0xF7};
inline constexpr std::array<std::uint8_t, 12> EfxTypeMessage{
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x11, 0x03, 0x29, 0xF7};
}  // namespace GsMessageTable

enum class GsFixed { GsReset, EfxAssignOn, EfxAssignOff, EfxType };
GsMessage gsFixedMessage(GsFixed which);

// Device ID 17..32 travels as byte 10h..1Fh at offset 2. It lies outside the
// summed bytes, so changing it never changes the checksum.
inline constexpr std::size_t kDeviceByteOffset = 2;
inline constexpr std::uint8_t kDefaultDeviceByte = 0x10;
inline constexpr std::uint8_t kMaxDeviceByte = 0x1F;
inline constexpr int kMinDeviceId = 17;
inline constexpr int kMaxDeviceId = 32;

// Out-of-range values are clamped to the nearest end (a settings file may
// hold anything), so the result is always a device this program addresses.
std::uint8_t deviceIdToByte(int deviceId);
int byteToDeviceId(std::uint8_t deviceByte);

// A copy of `message` addressed to `deviceByte` (held to 10h..1Fh).
std::vector<std::uint8_t> withDeviceByte(std::span<const std::uint8_t> message,
                                         std::uint8_t deviceByte);

// A stored message addressed to `deviceByte`; the default gives the stored bytes.
std::vector<std::uint8_t> gsFixedBytes(GsFixed which,
                                       std::uint8_t deviceByte = kDefaultDeviceByte);

// Roland checksum over address and data bytes: the value that brings their
// sum to a multiple of 128 (0, never 128).
std::uint8_t rolandChecksum(std::span<const std::uint8_t> addressAndData);

// An 11-byte DT1 message writing one data byte.
std::array<std::uint8_t, 11> buildDt1(std::uint8_t addrHigh, std::uint8_t addrMid,
                                      std::uint8_t addrLow, std::uint8_t data,
                                      std::uint8_t deviceByte = kDefaultDeviceByte);

}  // namespace gsod
