#include "patch/PatchMessages.h"

#include <algorithm>
#include <numeric>

#include "effect/EffectParameters.h"
#include "midi/GsMessages.h"

namespace gsod {

namespace {

constexpr std::size_t kDeviceIdIndex = 2;

template <std::size_t N>
MidiBytes forDevice(const std::array<std::uint8_t, N>& message, std::uint8_t deviceId) {
  MidiBytes bytes(message.begin(), message.end());
  bytes[kDeviceIdIndex] = deviceId;  // outside the checksum, which stays valid
  return bytes;
}

}  // namespace

std::array<std::size_t, kEffectParamCount> slidersInAddressOrder() {
  std::array<std::size_t, kEffectParamCount> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return kEffectSliders[a].addressLow < kEffectSliders[b].addressLow;
  });
  return order;
}

std::vector<MidiBytes> patchMessages(const EffectSound& sound, std::uint8_t deviceId) {
  using namespace GsMessageTable;
  std::vector<MidiBytes> messages;
  messages.reserve(kEffectParamCount + 2);
  messages.push_back(forDevice(EfxTypeMessage, deviceId));
  for (std::size_t i : slidersInAddressOrder()) {
    const int value = std::clamp(sound.values[i], 0, kEffectSliders[i].max);
    messages.push_back(forDevice(buildParamMessage(static_cast<int>(i), value), deviceId));
  }
  messages.push_back(forDevice(sound.assigned ? EfxAssignOnMessage : EfxAssignOffMessage, deviceId));
  return messages;
}

MidiBytes syxBytes(const EffectSound& sound, std::uint8_t deviceId) {
  MidiBytes out;
  for (const MidiBytes& m : patchMessages(sound, deviceId)) out.insert(out.end(), m.begin(), m.end());
  return out;
}

std::string hexLine(std::span<const std::uint8_t> message) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string line;
  line.reserve(message.size() * 3);
  for (std::uint8_t b : message) {
    if (!line.empty()) line += ' ';
    line += kDigits[b >> 4];
    line += kDigits[b & 0x0F];
  }
  return line;
}

std::string hexText(const EffectSound& sound, std::uint8_t deviceId) {
  std::string text;
  for (const MidiBytes& m : patchMessages(sound, deviceId)) {
    text += hexLine(m);
    text += '\n';
  }
  return text;
}

}  // namespace gsod
