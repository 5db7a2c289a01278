#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace gsod {

// MIDI status bytes the readers look for, and "XX" for messages.
inline constexpr std::uint8_t kSysExStart = 0xF0;
inline constexpr std::uint8_t kSysExEnd = 0xF7;
inline constexpr std::uint8_t kStatusBit = 0x80;

inline std::string hexByte(std::uint8_t byte) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", byte);
  return buf;
}

}  // namespace gsod
