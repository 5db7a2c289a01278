#include "patch/EffectDataCollector.h"

#include "effect/EffectParameters.h"
#include "midi/GsMessages.h"
#include "patch/MidiBytesText.h"
#include "patch/PatchMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::uint8_t kRolandId = 0x41;
constexpr std::uint8_t kGsModelId = 0x42;
constexpr std::uint8_t kDataSetCommand = 0x12;
constexpr std::size_t kHeaderSize = 5;   // F0 41 dev 42 12
constexpr std::size_t kAddressSize = 3;  // then data, checksum, F7
constexpr std::size_t kShortestDataSet = kHeaderSize + kAddressSize + 1 + 2;  // one data byte, sum, F7

// Roland addresses count in 7-bit digits.
constexpr std::uint32_t address(std::uint8_t high, std::uint8_t mid, std::uint8_t low) {
  return (std::uint32_t{high} << 14) | (std::uint32_t{mid} << 7) | low;
}
constexpr std::uint32_t kEffectBlock = address(0x40, 0x03, 0x00);
constexpr std::uint32_t kTypeAddress = kEffectBlock;
constexpr std::uint32_t kTypeLowAddress = kEffectBlock + 1;
constexpr std::uint32_t kAssignAddress = address(0x40, 0x41, 0x22);
constexpr std::uint32_t kLastAddress = address(0x7F, 0x7F, 0x7F);
constexpr std::uint8_t kOdTypeHigh = 0x11;
constexpr std::uint8_t kOdTypeLow = 0x03;

}  // namespace

std::optional<std::string> EffectDataCollector::take(std::span<const std::uint8_t> message) {
  const bool gsDataSet = message.size() >= kHeaderSize && message[1] == kRolandId &&
                         message[3] == kGsModelId && message[4] == kDataSetCommand;
  if (!gsDataSet || !isAcceptedDeviceId(message[2])) {
    ++content_.ignoredMessages;
    return std::nullopt;
  }
  if (message.size() < kShortestDataSet)
    return translated("EffectDataCollector", "Incomplete GS data-set message: it needs an address, data and a checksum");

  const auto body = message.subspan(kHeaderSize, message.size() - kHeaderSize - 2);
  const std::uint8_t sum = message[message.size() - 2];
  const std::uint8_t expected = rolandChecksum(body);
  if (sum != expected) return withArgs(translated("EffectDataCollector", "Wrong checksum: %1 expected, %2 found"),
                                  {hexByte(expected), hexByte(sum)});

  const std::uint32_t start = address(body[0], body[1], body[2]);
  const auto data = body.subspan(kAddressSize);
  bool used = false;
  for (std::size_t i = 0; i < data.size() && start + i <= kLastAddress; ++i)
    if (auto problem = write(start + static_cast<std::uint32_t>(i), data, i, used)) return problem;
  if (!used) ++content_.ignoredMessages;
  return std::nullopt;
}

std::optional<std::string> EffectDataCollector::write(std::uint32_t at, std::span<const std::uint8_t> data,
                                                      std::size_t& index, bool& used) {
  if (at == kTypeAddress || at == kTypeLowAddress) {
    if (at == kTypeLowAddress || index + 1 >= data.size())
      return translated("EffectDataCollector",
                        "Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message");
    const std::uint8_t high = data[index], low = data[index + 1];
    if (high != kOdTypeHigh || low != kOdTypeLow)
      return withArgs(translated("EffectDataCollector", "Different effect type: %1 %2 (this program edits OD1/OD2, 11 03)"),
                      {hexByte(high), hexByte(low)});
    ++index;
    content_.sound.values = EffectSound::initial().values;
    content_.present.fill(false);
    content_.typePresent = true;
    used = true;
    return std::nullopt;
  }
  const int value = data[index];
  if (at == kAssignAddress) {
    if (value > 1)
      return withArgs(translated("EffectDataCollector", "Value out of range: the effect assign of part 1 takes 0 or 1, not %1"),
                      {std::to_string(value)});
    content_.sound.assigned = value == 1;
    content_.assignPresent = true;
    used = true;
    return std::nullopt;
  }
  for (std::size_t p = 0; p < kEffectSliders.size(); ++p) {
    const EffectSlider& slider = kEffectSliders[p];
    if (at != kEffectBlock + slider.addressLow) continue;
    if (value > slider.max)
      return withArgs(translated("EffectDataCollector", "Value out of range: \"%1\" takes 0 to %2, not %3"),
                      {slider.caption, std::to_string(slider.max), std::to_string(value)});
    content_.sound.values[p] = value;
    content_.present[p] = true;
    used = true;
  }
  return std::nullopt;
}

}  // namespace gsod
