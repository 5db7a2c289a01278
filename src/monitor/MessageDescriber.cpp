#include "monitor/MessageDescriber.h"

#include <algorithm>

#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"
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
constexpr int kTypeByteBits = 8;
constexpr std::uint8_t kSwitchOn = 0x01;
constexpr std::uint8_t kSwitchOff = 0x00;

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

}  // namespace

std::string hexText(std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> shown = bytes.first(std::min(bytes.size(), kMaxHexBytes));
  const std::string length =
      shown.size() < bytes.size()
          ? " " + withArgs(translated("MessageDescriber", "… %1 bytes"), {std::to_string(bytes.size())})
          : std::string{};
  // Exactly: a line keeps its text as long as it lives.
  std::string out;
  out.reserve(shown.size() * 3 + length.size());
  for (std::uint8_t b : shown) {
    if (!out.empty()) out += ' ';
    appendHex(out, b);
  }
  out += length;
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
  using Kind = GsSysEx::Parsed::Kind;
  const GsSysEx::Parsed parsed = GsSysEx::parse(message);
  const bool ours = parsed.kind != Kind::NotGs && parsed.deviceByte >= GsDeviceId::kFirstByte &&
                    parsed.deviceByte <= GsDeviceId::kLastByte &&
                    (parsed.command == GsSysEx::kDt1 || parsed.command == GsSysEx::kRq1);
  if (!ours) return withArgs(translated("MessageDescriber", "SysEx %1 bytes"), {std::to_string(message.size())});
  if (parsed.kind != Kind::Dt1 && parsed.kind != Kind::Rq1) return kMalformed;

  std::string text = parsed.kind == Kind::Dt1
                         ? describeGsDt1(parsed.address, parsed.body)
                         : withArgs(translated("MessageDescriber", "RQ1 %1 size %2"),
                                    {hexText(parsed.address.bytes()), std::to_string(parsed.requestSize())});
  const GsDeviceId device = GsDeviceId::fromByte(parsed.deviceByte);
  if (device != GsDeviceId{})
    text += withArgs(translated("MessageDescriber", " (dev %1)"), {std::to_string(device.number())});
  return text;
}

std::string MessageDescriber::describeGsDt1(GsAddress address, std::span<const std::uint8_t> data) {
  const bool oneByte = data.size() == 1;
  if (address == GsMessages::kResetAddress && oneByte && data[0] == 0) {
    resetToneContext();
    type_ = catalog_.find(GsMessages::kResetEffectType);
    typeSet_ = true;
    return translated("MessageDescriber", "GS reset");
  }
  if (address == GsMessages::kEffectTypeAddress && data.size() == 2) {
    const auto code = static_cast<std::uint16_t>((data[0] << kTypeByteBits) | data[1]);
    type_ = catalog_.find(code);
    typeSet_ = true;
    return withArgs(translated("MessageDescriber", "EFX type %1"),
                    {type_ ? type_->name : effectTypeText(code)});
  }
  if (GsMessages::isEffectAssign(address) && oneByte && (data[0] == kSwitchOn || data[0] == kSwitchOff)) {
    const std::string part = std::to_string(GsPart::fromBlock(address.mid()).number());
    return data[0] == kSwitchOn ? withArgs(translated("MessageDescriber", "EFX part %1 on"), {part})
                                : withArgs(translated("MessageDescriber", "EFX part %1 off"), {part});
  }
  if (const EffectType* type = namingType(); GsMessages::isInEffectBlock(address) && oneByte && type) {
    if (const EffectSetting* setting = catalog_.param(*type, GsMessages::effectOffset(address)))
      // In the readout's words, as the slider shows it ("OD2 Pan = R63").
      return setting->caption + " = " + setting->valueText(data[0]);
  }
  return "DT1 " + hexText(address.bytes()) + " = " + hexText(data);
}

void MessageDescriber::resetToneContext() { tones_.fill(ToneContext{}); }

}  // namespace gsod
