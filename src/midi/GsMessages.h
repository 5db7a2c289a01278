#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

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

// Roland checksum over address and data bytes: the value that brings their
// sum to a multiple of 128 (0, never 128).
std::uint8_t rolandChecksum(std::span<const std::uint8_t> addressAndData);

// An 11-byte DT1 message writing one data byte.
std::array<std::uint8_t, 11> buildDt1(std::uint8_t addrHigh, std::uint8_t addrMid,
                                      std::uint8_t addrLow, std::uint8_t data);

}  // namespace gsod
