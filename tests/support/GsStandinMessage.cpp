#include "support/GsStandinMessage.h"

#include <cstdio>

namespace gsod::test {

namespace {

constexpr std::uint8_t kExclusive = 0xF0;
constexpr std::uint8_t kEndOfExclusive = 0xF7;
constexpr std::uint8_t kRoland = 0x41;
constexpr std::uint8_t kModelGs = 0x42;
constexpr std::uint8_t kRequest = 0x11;
constexpr std::uint8_t kDataSet = 0x12;
constexpr std::uint8_t kDataMask = 0x7F;
constexpr unsigned kChecksumModulus = 128;
constexpr int kAddressBytes = 3;
constexpr int kSizeBytes = 3;
// F0 41 dev 42 cmd, then the address.
constexpr std::size_t kAddressAt = 5;
// The checksum and F7 after the body.
constexpr std::size_t kTrailerBytes = 2;
constexpr std::size_t kRequestBytes = kAddressAt + kAddressBytes + kSizeBytes + kTrailerBytes;
constexpr std::size_t kShortestDataSet = kAddressAt + kAddressBytes + 1 + kTrailerBytes;

// The value that makes the body add up to a multiple of 128.
std::uint8_t checksumOf(std::span<const std::uint8_t> body) {
  unsigned sum = 0;
  for (std::uint8_t b : body) sum += b;
  return static_cast<std::uint8_t>((kChecksumModulus - sum % kChecksumModulus) % kChecksumModulus);
}

std::uint32_t sevenBitNumber(std::span<const std::uint8_t> bytes) {
  std::uint32_t n = 0;
  for (std::uint8_t b : bytes) n = (n << GsAddress::kBits) | b;
  return n;
}

}  // namespace

std::uint8_t GsAddress::byte(int i) const {
  return static_cast<std::uint8_t>((packed >> ((kAddressBytes - 1 - i) * kBits)) & kDataMask);
}

std::string GsAddress::text() const {
  char text[sizeof "40 03 00"];
  std::snprintf(text, sizeof text, "%02X %02X %02X", byte(0), byte(1), byte(2));
  return text;
}

std::optional<GsStandinMessage> GsStandinMessage::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kShortestDataSet || bytes.front() != kExclusive ||
      bytes.back() != kEndOfExclusive)
    return std::nullopt;
  const auto inner = bytes.subspan(1, bytes.size() - kTrailerBytes);
  for (std::uint8_t b : inner)
    if (b > kDataMask) return std::nullopt;
  if (bytes[1] != kRoland || bytes[3] != kModelGs) return std::nullopt;
  const std::uint8_t command = bytes[4];
  if (command != kDataSet && !(command == kRequest && bytes.size() == kRequestBytes)) return std::nullopt;
  const auto body = bytes.subspan(kAddressAt, bytes.size() - kAddressAt - kTrailerBytes);
  if (checksumOf(body) != bytes[bytes.size() - kTrailerBytes]) return std::nullopt;

  GsStandinMessage m;
  m.device = bytes[2];
  m.address = {.packed = sevenBitNumber(body.first(kAddressBytes))};
  const auto rest = body.subspan(kAddressBytes);
  if (command == kDataSet) {
    m.command = Command::dataSet;
    m.data.assign(rest.begin(), rest.end());
  } else {
    m.command = Command::request;
    m.size = sevenBitNumber(rest);
  }
  return m;
}

std::vector<std::uint8_t> GsStandinMessage::dataSet(std::uint8_t device, GsAddress address,
                                                    std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> m{kExclusive, kRoland, device, kModelGs, kDataSet};
  for (int i = 0; i < kAddressBytes; ++i) m.push_back(address.byte(i));
  m.insert(m.end(), data.begin(), data.end());
  m.push_back(checksumOf(std::span(m).subspan(kAddressAt)));
  m.push_back(kEndOfExclusive);
  return m;
}

}  // namespace gsod::test
