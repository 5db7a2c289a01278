#include "gs/GsSysEx.h"

#include <algorithm>

namespace gsod::GsSysEx {

namespace {

constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::size_t kModelOffset = 3;
constexpr std::size_t kHeaderSize = kAddressOffset;
constexpr std::size_t kRq1SizeDigits = 3;

std::vector<std::uint8_t> build(GsDeviceId device, std::uint8_t command, GsAddress address,
                                std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> out(kBodyOffset + body.size() + kTrailerSize);
  const auto a = address.bytes();
  const std::uint8_t header[] = {kStart, kRolandId, device.byte(), kGsModelId, command, a[0], a[1], a[2]};
  std::copy(std::begin(header), std::end(header), out.begin());
  std::copy(body.begin(), body.end(), out.begin() + kBodyOffset);
  out[out.size() - kTrailerSize] =
      checksum(std::span(out).subspan(kAddressOffset, kAddressSize + body.size()));
  out.back() = kEnd;
  return out;
}

}  // namespace

std::uint8_t checksum(std::span<const std::uint8_t> addressAndBody) {
  std::uint32_t sum = 0;
  for (std::uint8_t b : addressAndBody) sum += b;
  const std::uint32_t r = sum % 128;
  return static_cast<std::uint8_t>(r == 0 ? 0 : 128 - r);
}

std::vector<std::uint8_t> dt1(GsDeviceId device, GsAddress address,
                              std::span<const std::uint8_t> data) {
  return build(device, kDt1, address, data);
}

std::vector<std::uint8_t> dt1(GsDeviceId device, GsAddress address, std::uint8_t value) {
  const std::uint8_t data[] = {value};
  return build(device, kDt1, address, data);
}

std::vector<std::uint8_t> rq1(GsDeviceId device, GsAddress address, std::uint32_t size) {
  const GsAddress digits = GsAddress::fromValue(size);
  const auto body = digits.bytes();
  return build(device, kRq1, address, body);
}

std::uint32_t Parsed::requestSize() const {
  if (kind != Kind::Rq1 || body.size() != kRq1SizeDigits) return 0;
  return GsAddress(body[0], body[1], body[2]).value();
}

Parsed parse(std::span<const std::uint8_t> message) {
  Parsed p;
  const bool gs = message.size() > kHeaderSize && message.front() == kStart &&
                  message[1] == kRolandId && message[kModelOffset] == kGsModelId &&
                  message.back() == kEnd;
  if (!gs) return p;
  p.deviceByte = message[kDeviceOffset];
  p.command = message[kCommandOffset];
  const auto inner = message.subspan(1, message.size() - 2);
  if (std::any_of(inner.begin(), inner.end(), [](std::uint8_t b) { return b & kStatusBit; })) {
    p.kind = Parsed::Kind::Malformed;
    return p;
  }
  if (message.size() < kBodyOffset + 1 + kTrailerSize) {
    p.kind = Parsed::Kind::Incomplete;
    return p;
  }
  const auto summed = message.subspan(kAddressOffset, message.size() - kAddressOffset - kTrailerSize);
  p.address = GsAddress(summed[0], summed[1], summed[2]);
  p.body = summed.subspan(kAddressSize);
  p.expectedSum = checksum(summed);
  p.foundSum = message[message.size() - kTrailerSize];
  if (p.expectedSum != p.foundSum) p.kind = Parsed::Kind::BadChecksum;
  else if (p.command == kDt1) p.kind = Parsed::Kind::Dt1;
  else if (p.command == kRq1) p.kind = Parsed::Kind::Rq1;
  else p.kind = Parsed::Kind::OtherCommand;
  return p;
}

DataRun dataWithin(const Parsed& message, GsAddress first, std::uint32_t size) {
  if (message.kind != Parsed::Kind::Dt1) return {};
  const std::uint32_t from = std::max(message.address.value(), first.value());
  const std::uint32_t to = std::min(message.address.value() + static_cast<std::uint32_t>(message.body.size()),
                                    first.value() + size);
  if (from >= to) return {};
  return {GsAddress::fromValue(from), message.body.subspan(from - message.address.value(), to - from)};
}

}  // namespace gsod::GsSysEx
