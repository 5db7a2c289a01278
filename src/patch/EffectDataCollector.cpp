#include "patch/EffectDataCollector.h"

#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"
#include "patch/MidiBytesText.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::uint8_t kTypeLowOffset = 1;
constexpr int kTypeByteBits = 8;

}  // namespace

EffectDataCollector::EffectDataCollector(const EffectCatalog& catalog)
    : catalog_(catalog), type_(&catalog.defaultType()) {
  content_.sound = EffectSound::initial(*type_, catalog_);
}

std::optional<std::string> EffectDataCollector::take(std::span<const std::uint8_t> message) {
  using Kind = GsSysEx::Parsed::Kind;
  const GsSysEx::Parsed parsed = GsSysEx::parse(message);
  if (parsed.kind == Kind::NotGs || parsed.command != GsSysEx::kDt1 ||
      !GsDeviceId::isAcceptedByte(parsed.deviceByte)) {
    ++content_.ignoredMessages;
    return std::nullopt;
  }
  if (parsed.kind == Kind::Incomplete || parsed.kind == Kind::Malformed)
    return translated("EffectDataCollector",
                      "Incomplete GS data-set message: it needs an address, data and a checksum");
  if (parsed.kind == Kind::BadChecksum)
    return withArgs(translated("EffectDataCollector", "Wrong checksum: %1 expected, %2 found"),
                    {hexByte(parsed.expectedSum), hexByte(parsed.foundSum)});

  bool used = false;
  for (std::size_t i = 0; i < parsed.body.size() && parsed.address.value() + i <= GsAddress::kLast; ++i)
    if (auto problem = write(parsed.address.plus(static_cast<std::uint32_t>(i)), parsed.body, i, used))
      return problem;
  if (!used) ++content_.ignoredMessages;
  return std::nullopt;
}

std::optional<std::string> EffectDataCollector::writeType(GsAddress at,
                                                          std::span<const std::uint8_t> data,
                                                          std::size_t& index) {
  if (GsMessages::effectOffset(at) == kTypeLowOffset || index + 1 >= data.size())
    return translated("EffectDataCollector",
                      "Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message");
  const auto code = static_cast<std::uint16_t>((data[index] << kTypeByteBits) | data[index + 1]);
  const EffectType* type = catalog_.find(code);
  if (!type)
    return withArgs(translated("EffectDataCollector", "Unknown effect type: %1 (not in this program's list of effects)"),
                    {effectTypeText(code)});
  ++index;
  type_ = type;
  // The type loads its parameters; what the file set of the common
  // settings before it stays, as on the module.
  content_.sound = EffectSound::afterType(content_.sound, *type, catalog_);
  for (std::size_t offset = 0; offset < content_.present.size(); ++offset)
    if (!catalog_.isCommon(static_cast<std::uint8_t>(offset))) content_.present[offset] = false;
  content_.typePresent = true;
  return std::nullopt;
}

std::optional<std::string> EffectDataCollector::write(GsAddress at, std::span<const std::uint8_t> data,
                                                      std::size_t& index, bool& used) {
  const bool inBlock = GsMessages::isInEffectBlock(at);
  if (inBlock && GsMessages::effectOffset(at) <= kTypeLowOffset) {
    used = true;
    return writeType(at, data, index);
  }
  const int value = data[index];
  if (GsMessages::isEffectAssign(at)) {
    const GsPart part = GsPart::fromBlock(at.mid());
    if (value > 1)
      return withArgs(translated("EffectDataCollector",
                                 "Value out of range: the effect assign of part %1 takes 0 or 1, not %2"),
                      {std::to_string(part.number()), std::to_string(value)});
    content_.sound.setAssigned(part, value == 1);
    content_.assignPresent.set(part, true);
    used = true;
    return std::nullopt;
  }
  if (!inBlock) return std::nullopt;
  const std::uint8_t offset = GsMessages::effectOffset(at);
  const EffectSetting* setting = catalog_.param(*type_, offset);
  if (!setting) return std::nullopt;
  if (value < setting->min || value > setting->max)
    return withArgs(translated("EffectDataCollector", "Value out of range: \"%1\" takes %2 to %3, not %4"),
                    {setting->caption, std::to_string(setting->min), std::to_string(setting->max),
                     std::to_string(value)});
  content_.sound.setValue(offset, value);
  content_.present[offset] = true;
  used = true;
  return std::nullopt;
}

}  // namespace gsod
