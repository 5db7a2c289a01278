#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gs/GsAddress.h"
#include "gs/GsDeviceId.h"

namespace gsod {

// Roland GS exclusive messages: F0 41 dev 42 cmd addr[3] body sum F7, where
// cmd is 12h (DT1, data set: body is the data) or 11h (RQ1, data request:
// body is the size as three 7-bit digits). The checksum covers address and
// body; the device byte lies outside it.
namespace GsSysEx {

inline constexpr std::uint8_t kStart = 0xF0;
inline constexpr std::uint8_t kEnd = 0xF7;
inline constexpr std::uint8_t kRolandId = 0x41;
inline constexpr std::uint8_t kGsModelId = 0x42;
inline constexpr std::uint8_t kRq1 = 0x11;
inline constexpr std::uint8_t kDt1 = 0x12;
inline constexpr std::size_t kDeviceOffset = 2;
inline constexpr std::size_t kCommandOffset = 4;
inline constexpr std::size_t kAddressOffset = 5;
inline constexpr std::size_t kAddressSize = 3;
inline constexpr std::size_t kBodyOffset = kAddressOffset + kAddressSize;
inline constexpr std::size_t kTrailerSize = 2;  // checksum, F7

// The value that brings the sum of the bytes to a multiple of 128 (0, never 128).
std::uint8_t checksum(std::span<const std::uint8_t> addressAndBody);

std::vector<std::uint8_t> dt1(GsDeviceId device, GsAddress address,
                              std::span<const std::uint8_t> data);
std::vector<std::uint8_t> dt1(GsDeviceId device, GsAddress address, std::uint8_t value);
std::vector<std::uint8_t> rq1(GsDeviceId device, GsAddress address, std::uint32_t size);

// What a message is, as far as the GS format goes.
struct Parsed {
  enum class Kind {
    NotGs,        // another maker's or model's message, or not exclusive at all
    Malformed,    // a status byte between F0 and F7
    Incomplete,   // GS header, but too short for an address, a body and a checksum
    BadChecksum,  // complete, but the sum is wrong
    Dt1,
    Rq1,
    OtherCommand  // a GS message of a command this program does not use
  };
  Kind kind = Kind::NotGs;
  std::uint8_t deviceByte = 0;
  std::uint8_t command = 0;
  GsAddress address;
  std::span<const std::uint8_t> body;  // DT1 data, or the RQ1 size digits
  std::uint8_t expectedSum = 0;
  std::uint8_t foundSum = 0;

  // An RQ1's size; 0 for anything else.
  std::uint32_t requestSize() const;
};

// `message` is one whole exclusive message, F0 .. F7.
Parsed parse(std::span<const std::uint8_t> message);

// The bytes of a DT1's data that land on the `size` addresses from
// `first` on, and where the first of them lands; no bytes when none does
// or `message` is no DT1. A module may answer one request with several
// DT1s, each holding a part of the range, or with one around it.
struct DataRun {
  GsAddress address;
  std::span<const std::uint8_t> bytes;
};
DataRun dataWithin(const Parsed& message, GsAddress first, std::uint32_t size);

}  // namespace GsSysEx

}  // namespace gsod
