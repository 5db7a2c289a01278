#include "monitor/MessageDescriber.h"

#include <algorithm>

#include "effect/EffectParameters.h"
#include "midi/GsMessages.h"
#include "text/Translated.h"
#include "tone/ToneTable.h"

namespace gsod {

namespace {

constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::uint8_t kHighNibble = 0xF0;  // a status byte's kind, an address byte's block
constexpr std::uint8_t kLowNibble = 0x0F;   // its channel, or the part block number

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kKeyPressure = 0xA0;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kSystem = 0xF0;
constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
constexpr std::uint8_t kSongPosition = 0xF2;
constexpr std::uint8_t kTimeCodeQuarter = 0xF1;
constexpr std::uint8_t kSongSelect = 0xF3;

constexpr int kBankSelect = 0;
constexpr int kPan = 10;
constexpr int kToneMapSelect = 32;
constexpr int kAllSoundOff = 120;
constexpr int kResetControllers = 121;
constexpr int kAllNotesOff = 123;

constexpr int kDataBits = 7;

// Roland exclusive layout: F0 41 dev 42 12 addr[3] data[n] sum F7.
constexpr std::uint8_t kRolandId = 0x41;
constexpr std::uint8_t kGsModelId = 0x42;
constexpr std::uint8_t kDt1Command = 0x12;
constexpr std::size_t kManufacturerOffset = 1;
constexpr std::size_t kModelOffset = 3;
constexpr std::size_t kCommandOffset = 4;
constexpr std::size_t kAddressOffset = 5;
constexpr std::size_t kAddressLength = 3;
constexpr std::size_t kDataOffset = kAddressOffset + kAddressLength;
constexpr std::size_t kTrailerLength = 2;  // checksum, F7
constexpr std::size_t kShortestDt1 = kDataOffset + 1 + kTrailerLength;

// Effect parameters live at 40 03 xx; the EFX assign of the part in block x at 40 4x 22.
constexpr std::uint8_t kGsBlockHigh = 0x40;
constexpr std::uint8_t kEffectBlockMid = 0x03;
constexpr std::uint8_t kPartBlockMid = 0x40;
constexpr std::uint8_t kEfxAssignLow = 0x22;
constexpr std::uint8_t kSwitchOn = 0x01;
constexpr std::uint8_t kSwitchOff = 0x00;
constexpr int kDrumBlockPart = 10;  // block 0 is part 10; blocks A..F are parts 11..16

constexpr std::array<const char*, ToneTable::kColumns> kToneMapNames{
    "default", "SC-55", "SC-88", "SC-88Pro", "SC-8850"};

const char* const kMalformed = "?";

bool isData(std::uint8_t byte) { return (byte & kStatusBit) == 0; }

bool allData(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), isData);
}

std::size_t channelMessageLength(std::uint8_t kind) {
  return kind == kProgramChange || kind == kChannelPressure ? 2 : 3;
}

std::size_t systemMessageLength(std::uint8_t status) {
  if (status == kSongPosition) return 3;
  if (status == kTimeCodeQuarter || status == kSongSelect) return 2;
  return 1;
}

std::string channelSuffix(int channel) {
  if (channel == 0) return {};
  return withArgs(translated("MessageDescriber", " ch %1"), {std::to_string(channel + 1)});
}

void appendHex(std::string& out, std::uint8_t byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// The stored message that `message` is, whatever its device byte.
bool isFixed(std::span<const std::uint8_t> message, GsFixed which) {
  const GsMessage stored = gsFixedMessage(which);
  const std::span<const std::uint8_t> expected(stored.bytes, stored.length);
  const auto afterDevice = kDeviceByteOffset + 1;
  return message.size() == expected.size() &&
         std::equal(message.begin(), message.begin() + kDeviceByteOffset, expected.begin()) &&
         std::equal(message.begin() + afterDevice, message.end(), expected.begin() + afterDevice);
}

int partOfBlock(int block) {
  if (block == 0) return kDrumBlockPart;
  return block < kDrumBlockPart ? block : block + 1;
}

// A checked GS DT1 message without its device: what it sets.
std::string gsMeaning(std::span<const std::uint8_t> message, std::span<const std::uint8_t> data) {
  if (isFixed(message, GsFixed::GsReset)) return translated("MessageDescriber", "GS reset");
  if (isFixed(message, GsFixed::EfxType)) return translated("MessageDescriber", "EFX type OD1/OD2");
  const std::uint8_t high = message[kAddressOffset];
  const std::uint8_t mid = message[kAddressOffset + 1];
  const std::uint8_t low = message[kAddressOffset + 2];
  const bool oneByte = data.size() == 1;
  if (high == kGsBlockHigh && (mid & kHighNibble) == kPartBlockMid && low == kEfxAssignLow &&
      oneByte && (data[0] == kSwitchOn || data[0] == kSwitchOff)) {
    const std::string part = std::to_string(partOfBlock(mid & kLowNibble));
    return data[0] == kSwitchOn ? withArgs(translated("MessageDescriber", "EFX part %1 on"), {part})
                                : withArgs(translated("MessageDescriber", "EFX part %1 off"), {part});
  }
  const auto slider = std::find_if(kEffectSliders.begin(), kEffectSliders.end(),
                                   [&](const EffectSlider& s) { return s.addressLow == low; });
  if (high == kGsBlockHigh && mid == kEffectBlockMid && oneByte && slider != kEffectSliders.end())
    return std::string(slider->caption) + " = " + std::to_string(data[0]);
  return "DT1 " + hexText(message.subspan(kAddressOffset, kAddressLength)) + " = " + hexText(data);
}

}  // namespace

std::string hexText(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    appendHex(out, b);
  }
  return out;
}

std::string MessageDescriber::describe(std::span<const std::uint8_t> message) {
  if (message.empty() || isData(message.front())) return kMalformed;
  if (message.front() == kSysExStart) return describeExclusive(message);
  if ((message.front() & kHighNibble) != kSystem) return describeChannelMessage(message);
  if (message.front() == kSysExEnd || message.size() != systemMessageLength(message.front()) ||
      !allData(message.subspan(1))) {
    return kMalformed;
  }
  std::string status;
  appendHex(status, message.front());
  return withArgs(translated("MessageDescriber", "System %1"), {status});
}

std::string MessageDescriber::describeChannelMessage(std::span<const std::uint8_t> message) {
  const std::uint8_t kind = message.front() & kHighNibble;
  const int channel = message.front() & kLowNibble;
  if (message.size() != channelMessageLength(kind) || !allData(message.subspan(1)))
    return kMalformed;
  const int first = message[1];
  const int second = message.size() > 2 ? message[2] : 0;
  std::string text;
  switch (kind) {
    case kNoteOff:
      text = withArgs(translated("MessageDescriber", "Note off %1 vel %2"),
                      {std::to_string(first), std::to_string(second)});
      break;
    case kNoteOn:
      text = withArgs(translated("MessageDescriber", "Note on %1 vel %2"),
                      {std::to_string(first), std::to_string(second)});
      break;
    case kKeyPressure:
      text = withArgs(translated("MessageDescriber", "Key pressure %1 = %2"),
                      {std::to_string(first), std::to_string(second)});
      break;
    case kControlChange:
      text = describeControlChange(channel, first, second);
      break;
    case kProgramChange: {
      const ToneContext& tone = tones_[static_cast<std::size_t>(channel)];
      const int program = first + 1;
      text = withArgs(translated("MessageDescriber", "Program %1"), {std::to_string(program)});
      const std::string_view name = ToneTable::name(program, tone.bank, tone.map);
      if (!name.empty()) (text += ' ') += name;
      break;
    }
    case kChannelPressure:
      text = withArgs(translated("MessageDescriber", "Channel pressure %1"), {std::to_string(first)});
      break;
    default:  // pitch bend: 14 bits, LSB first
      text = withArgs(translated("MessageDescriber", "Pitch bend %1"),
                      {std::to_string(first | (second << kDataBits))});
      break;
  }
  return text + channelSuffix(channel);
}

std::string MessageDescriber::describeControlChange(int channel, int controller, int value) {
  ToneContext& tone = tones_[static_cast<std::size_t>(channel)];
  const std::string number = std::to_string(value);
  switch (controller) {
    case kBankSelect:
      tone.bank = value;
      return withArgs(translated("MessageDescriber", "CC0 bank %1"), {number});
    case kPan:
      return withArgs(translated("MessageDescriber", "CC10 pan %1"), {number});
    case kToneMapSelect: {
      tone.map = value;
      std::string text = withArgs(translated("MessageDescriber", "CC32 tone map %1"), {number});
      if (static_cast<std::size_t>(value) < kToneMapNames.size())
        ((text += " (") += kToneMapNames[static_cast<std::size_t>(value)]) += ')';
      return text;
    }
    case kAllSoundOff:
      return translated("MessageDescriber", "All sound off");
    case kResetControllers:
      return translated("MessageDescriber", "Reset all controllers");
    case kAllNotesOff:
      return translated("MessageDescriber", "All notes off");
    default:
      return "CC" + std::to_string(controller) + " " + number;
  }
}

std::string MessageDescriber::describeExclusive(std::span<const std::uint8_t> message) {
  if (message.size() < 2 || message.back() != kSysExEnd ||
      !allData(message.subspan(1, message.size() - 2))) {
    return kMalformed;
  }
  const bool gsDt1 = message.size() > kCommandOffset &&
                     message[kManufacturerOffset] == kRolandId &&
                     message[kDeviceByteOffset] >= kDefaultDeviceByte &&
                     message[kDeviceByteOffset] <= kMaxDeviceByte &&
                     message[kModelOffset] == kGsModelId && message[kCommandOffset] == kDt1Command;
  if (gsDt1) return describeGsDt1(message);
  return withArgs(translated("MessageDescriber", "SysEx %1 bytes"), {std::to_string(message.size())});
}

std::string MessageDescriber::describeGsDt1(std::span<const std::uint8_t> message) {
  if (message.size() < kShortestDt1) return kMalformed;
  const auto summed = message.subspan(kAddressOffset, message.size() - kAddressOffset - kTrailerLength);
  if (rolandChecksum(summed) != message[message.size() - kTrailerLength]) return kMalformed;

  if (isFixed(message, GsFixed::GsReset)) resetToneContext();
  std::string text = gsMeaning(message, summed.subspan(kAddressLength));
  if (message[kDeviceByteOffset] != kDefaultDeviceByte)
    text += withArgs(translated("MessageDescriber", " (dev %1)"),
                     {std::to_string(byteToDeviceId(message[kDeviceByteOffset]))});
  return text;
}

void MessageDescriber::resetToneContext() { tones_.fill(ToneContext{}); }

}  // namespace gsod
